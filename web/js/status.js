// What the status line says, and how a program's end is told in plain words.

import { text } from './texts.js';

// The file behind each place a file error is reported from.
export const FILE_OF = {
  ReadCatalogue: ['codonufr.dat'],
  LoadCountryData: ['poponu90.dat'],
  ClosePopulationFile: ['poponu90.dat'],
  ComputeMortalitySchedule: ['mlt100.f', 'mlt100.m'],
  ReadReferencePyramids: ['popref.csv'],
  ReadUnAssumptions: ['hyponu.csv'],
  WriteReportBlock: ['fichout.dat'],
  CloseReport: ['fichout.dat'],
};

// The technical lines of an end: what the program wrote on its error
// output, the file when no line names one, the exit status.
export function technicalLines(language, errorLines, status) {
  const lines = [...errorLines];
  const place = /^Runtime error \d+ at (\w+)\./.exec(errorLines.at(-1) || '');
  const files = place && FILE_OF[place[1]];
  if (files && !files.some((name) => lines.some((line) => line.includes(name)))) {
    lines.unshift(text(language, 'fileLine', files.join(text(language, 'either'))));
  }
  lines.push(text(language, 'exitStatusLine', status));
  return lines.join('\n');
}

// How a program ended, as { text, errorText, technical } for `say`:
// `failure` is an internal error's description (an abort), else null.
export function endMessage(language, program, status, errorLines, failure) {
  if (failure) return { text: text(language, 'internalError', program), technical: failure };
  const technical = technicalLines(language, errorLines, status);
  if (status === 0) return { text: text(language, 'endedNormally', program) };
  if (status === 1 && errorLines.length === 0) {
    return { text: text(language, 'noGraphics', program), technical };
  }
  if (status === 2 && errorLines.length > 0 && !/^Runtime error/.test(errorLines.at(-1))) {
    // A refused option: the program's own line says it.
    return { text: text(language, 'optionRefused', program, errorLines.join(' ')), technical };
  }
  const plain = text(language, 'fileErrors')[status] || text(language, 'otherFileError', status);
  return { text: text(language, 'stoppedOn', program, plain), errorText: text(language, 'fileError'),
           technical };
}

// Puts a message in the status element: `errorText` in front of it in
// bold, `technical` lines folded below it. Returns the element's text.
export function say(out, language, { text: message, errorText, technical }) {
  const doc = out.ownerDocument;
  out.textContent = '';
  if (errorText) {
    const strong = doc.createElement('strong');
    strong.className = 'error';
    strong.textContent = errorText;
    out.append(strong, ' ');
  }
  out.append(message);
  if (technical) {
    const details = doc.createElement('details');
    const summary = doc.createElement('summary');
    summary.textContent = text(language, 'technicalDetails');
    const lines = doc.createElement('span');
    lines.className = 'technical';
    lines.textContent = technical;
    details.append(summary, lines);
    out.append(' ', details);
  }
  return out.textContent;
}
