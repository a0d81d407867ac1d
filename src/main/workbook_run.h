#pragma once
// The workbook of --xlsx as a session fills it: the record (report/workbook.h)
// kept in the session, a projection added when its run starts and a period
// each time one is shown, written whole when a projection's run ends and when
// the program ends. Without --xlsx each step does nothing.

#include "main/session.h"

namespace pop {

// The record's words and the session's own lines (program, options, data).
void StartWorkbook(Session& session, Program program);
// The projection whose run starts, with the dialogue's answers.
void StartWorkbookProjection(Session& session);
// The period just shown, from the values its report block and rows of the
// table of periods are written from.
void AddWorkbookPeriod(Session& session, const PeriodValues& values);
// Writes the workbook whole in place of the previous one. Throws FileError.
void SaveSessionWorkbook(Session& session);

// The record's words in a language.
WorkbookWords WorkbookWordsOf(const LanguageTexts& texts);

}  // namespace pop
