// The workbook written with libxlsxwriter: a sheet per projection (the
// periods as rows, the curve of the total population and the last period's
// pyramid as the spreadsheet's own charts, which follow the cells when one is
// edited), then the sheet that says what was projected.

#include <xlsxwriter.h>

#include <memory>
#include <new>

#include "common/number_format.h"
#include "report/workbook.h"

namespace pop {
namespace {

using Row = lxw_row_t;
using Column = lxw_col_t;

// The formats of the cells, made once per workbook.
struct Formats {
  lxw_format* Header;
  lxw_format* Year;
  lxw_format* Thousands;
  lxw_format* OneDecimal;
  lxw_format* TwoDecimals;
  lxw_format* Percent;
  lxw_format* Whole;
  lxw_format* Text;
  lxw_format* HiddenMinus;  // the pyramid's men, negative, shown without their sign
};

Formats MakeFormats(lxw_workbook* book) {
  const auto numbers = [&](const char* format) {
    lxw_format* made = workbook_add_format(book);
    format_set_num_format(made, format);
    return made;
  };
  Formats f{};
  f.Header = workbook_add_format(book);
  format_set_bold(f.Header);
  format_set_text_wrap(f.Header);
  format_set_align(f.Header, LXW_ALIGN_CENTER);
  format_set_align(f.Header, LXW_ALIGN_VERTICAL_CENTER);
  format_set_bottom(f.Header, LXW_BORDER_THIN);
  f.Year = numbers("0");
  f.Thousands = numbers("#,##0");
  f.OneDecimal = numbers("0.0");
  f.TwoDecimals = numbers("0.00");
  f.Percent = numbers("0.0%");
  f.Whole = numbers("0");
  f.Text = workbook_add_format(book);
  f.HiddenMinus = numbers("#,##0;#,##0");
  return f;
}

// The column of each value of a projection's sheet, in the order they are
// written; the UN's columns exist with --onu only.
struct Columns {
  Column Year = 0, Total = 1, MenTotal = 2, WomenTotal = 3;
  Column FirstMen = 4, FirstWomen = 4 + AgeGroupCount;
  Column Count = 0;  // all of them
};

// The row of a period (the header is row 0).
Row PeriodRow(std::size_t index) {
  return static_cast<Row>(index + 1);
}

// One row of cells: the header's texts, or a period's values.
struct RowWriter {
  lxw_worksheet* Sheet;
  Row At;
  Column Next = 0;
  void Number(double value, lxw_format* format) {
    worksheet_write_number(Sheet, At, Next++, value, format);
  }
  void Blank(lxw_format* format) { worksheet_write_blank(Sheet, At, Next++, format); }
  void Text(const std::string& text, lxw_format* format) {
    worksheet_write_string(Sheet, At, Next++, text.c_str(), format);
  }
  // A per cent value as a spreadsheet holds it: a fraction that its format
  // shows in per cent.
  void Percent(double percent, const Formats& f) { Number(percent / 100, f.Percent); }
};

// The header and the widths of the columns; gives the columns' layout.
Columns WriteHeader(lxw_worksheet* sheet, const WorkbookData& data, const Formats& f) {
  const WorkbookWords& w = data.Words;
  RowWriter row{sheet, 0};
  row.Text(w.Year, f.Header);
  row.Text(w.Total, f.Header);
  row.Text(w.MenTotal, f.Header);
  row.Text(w.WomenTotal, f.Header);
  for (const std::string* prefix : {&w.MenGroupPrefix, &w.WomenGroupPrefix}) {
    for (int i = 1; i <= AgeGroupCount; ++i) row.Text(*prefix + w.AgeLabels[i], f.Header);
  }
  for (const std::string* text :
       {&w.Under20, &w.Over65, &w.LifeExpectancy, &w.MenLifeExpectancy0, &w.WomenLifeExpectancy0,
        &w.DeathRate, &w.BirthRate, &w.GrowthRate}) {
    row.Text(*text, f.Header);
  }
  if (data.WithReference) {
    row.Text(w.Migrants, f.Header);
    row.Text(w.NetMigrationRate, f.Header);
  }
  for (const std::string* text : {&w.GeneralFertilityRate, &w.FertilitySum, &w.MortalityKind,
                                  &w.FinalLifeExpectancy, &w.MortalityTransition, &w.ObjectiveKind,
                                  &w.FinalFertility, &w.TargetGrowthRate, &w.ObjectiveTransition}) {
    row.Text(*text, f.Header);
  }
  if (data.WithReference) row.Text(w.MigrationKind, f.Header);
  for (const std::string* text : {&w.PyramidKind, &w.CrisisMen, &w.CrisisOthers, &w.CrisisBirths}) {
    row.Text(*text, f.Header);
  }
  if (data.WithReference) {
    row.Text(w.UnTotal, f.Header);
    row.Text(w.UnGap, f.Header);
  }
  Columns c;
  c.Count = row.Next;
  worksheet_set_row(sheet, 0, 45, nullptr);
  worksheet_set_column(sheet, 0, 0, 7, nullptr);
  worksheet_set_column(sheet, 1, 3, 11, nullptr);
  worksheet_set_column(sheet, c.FirstMen, static_cast<Column>(c.FirstWomen + AgeGroupCount - 1), 9,
                       nullptr);
  worksheet_set_column(sheet, static_cast<Column>(c.FirstWomen + AgeGroupCount),
                       static_cast<Column>(c.Count - 1), 12, nullptr);
  worksheet_freeze_panes(sheet, 1, 1);
  return c;
}

void WritePeriod(lxw_worksheet* sheet, Row at, const WorkbookData& data, const WorkbookPeriod& p,
                 const Formats& f) {
  const WorkbookWords& w = data.Words;
  RowWriter row{sheet, at};
  row.Number(p.Year, f.Year);
  row.Number(p.Total, f.Thousands);
  row.Number(p.MenTotal, f.Thousands);
  row.Number(p.WomenTotal, f.Thousands);
  for (int i = 1; i <= AgeGroupCount; ++i) row.Number(p.Men[i], f.Thousands);
  for (int i = 1; i <= AgeGroupCount; ++i) row.Number(p.Women[i], f.Thousands);
  row.Percent(p.Under20Percent, f);
  row.Percent(p.Over65Percent, f);
  row.Number(p.LifeExpectancy, f.OneDecimal);
  row.Number(p.MenLifeExpectancy0, f.OneDecimal);
  row.Number(p.WomenLifeExpectancy0, f.OneDecimal);
  row.Number(p.DeathRate, f.OneDecimal);
  row.Number(p.BirthRate, f.OneDecimal);
  row.Percent(p.GrowthRatePercent, f);
  if (data.WithReference) {
    row.Number(p.Migrants, f.Thousands);
    row.Number(p.NetMigrationRate, f.OneDecimal);
  }
  row.Number(p.GeneralFertilityRate, f.OneDecimal);
  row.Number(p.FertilitySum, f.TwoDecimals);
  row.Text(w.MortalityNames[static_cast<std::size_t>(p.MortalityType)], f.Text);
  if (p.MortalityType == Mortality::Variable) {
    row.Number(p.FinalLifeExpectancy, f.OneDecimal);
    row.Number(p.MortalityTransitionYears, f.Whole);
  } else {
    row.Blank(nullptr);
    row.Blank(nullptr);
  }
  row.Text(w.ObjectiveNames[static_cast<std::size_t>(p.ObjectiveType)], f.Text);
  if (p.ObjectiveType == Objective::Fertility) {
    row.Number(p.FinalFertility, f.TwoDecimals);
  } else {
    row.Blank(nullptr);
  }
  if (p.ObjectiveType == Objective::GrowthRate) {
    row.Percent(p.TargetGrowthRatePercent, f);
  } else {
    row.Blank(nullptr);
  }
  if (p.ObjectiveType != Objective::Un) {
    row.Number(p.ObjectiveTransitionYears, f.Whole);
  } else {
    row.Blank(nullptr);
  }
  if (data.WithReference) {
    row.Text(w.MigrationNames[static_cast<std::size_t>(p.MigrationType)], f.Text);
  }
  row.Text(w.PyramidNames[static_cast<std::size_t>(p.PyramidType)], f.Text);
  for (std::size_t i = 0; i < 3; ++i) {
    if (p.CrisisPercents) {
      row.Percent((*p.CrisisPercents)[i], f);
    } else {
      row.Blank(nullptr);
    }
  }
  if (data.WithReference) {
    if (p.UnTotal) {
      row.Number(*p.UnTotal, f.Thousands);
    } else {
      row.Blank(nullptr);
    }
    if (p.UnGapPercent) {
      row.Percent(*p.UnGapPercent, f);
    } else {
      row.Blank(nullptr);
    }
  }
}

// The cell's name in A1 notation: "E12".
std::string CellName(Row row, Column column) {
  std::string letters;
  for (unsigned c = column + 1U; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters + FormatInteger(static_cast<long long>(row) + 1);
}

// The total population over the years, and the UN's beside it with --onu.
void AddTotalChart(lxw_workbook* book, lxw_worksheet* sheet, const std::string& sheetName,
                   const WorkbookData& data, const WorkbookProjection& projection, const Columns& c,
                   Row lastRow, Row at) {
  const double firstYear = projection.Periods.front().Year;
  const double lastYear = projection.Periods.back().Year;
  const WorkbookWords& w = data.Words;
  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
  chart_title_set_name(chart, w.TotalChartTitle.c_str());
  const auto add = [&](Column values, const std::string& name, lxw_color_t colour) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    chart_series_set_categories(series, sheetName.c_str(), 1, c.Year, lastRow, c.Year);
    chart_series_set_values(series, sheetName.c_str(), 1, values, lastRow, values);
    chart_series_set_name(series, name.c_str());
    lxw_chart_line line{};
    line.color = colour;
    line.width = 2.25;
    chart_series_set_line(series, &line);
    chart_series_set_marker_type(series, LXW_CHART_MARKER_CIRCLE);
    chart_series_set_marker_size(series, 4);
    lxw_chart_fill fill{};
    fill.color = colour;
    chart_series_set_marker_fill(series, &fill);
    lxw_chart_line edge{};
    edge.color = colour;
    chart_series_set_marker_line(series, &edge);
  };
  add(c.Total, w.ProjectionSeries, 0x1F4E79);
  if (data.WithReference) add(static_cast<Column>(c.Count - 2), w.UnSeries, 0xC00000);
  chart_axis_set_name(chart->x_axis, w.YearAxis.c_str());
  chart_axis_set_name(chart->y_axis, w.PopulationAxis.c_str());
  chart_axis_set_num_format(chart->x_axis, "0");
  // The years of the projection, from end to end.
  chart_axis_set_min(chart->x_axis, firstYear);
  chart_axis_set_max(chart->x_axis, lastYear);
  chart_axis_set_num_format(chart->y_axis, "#,##0");
  chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
  lxw_chart_options place{};
  place.x_scale = 1.25;
  place.y_scale = 1.5;
  worksheet_insert_chart_opt(sheet, at, 1, chart, &place);
}

// The band of an age group: 0-19, 20-64, 65 and over.
std::size_t BandOf(int group) {
  return group <= 4 ? 0 : group <= 13 ? 1 : 2;
}

// The last period's pyramid: a block of cells beside the charts that takes
// the last row's groups (the men as negative numbers, which their format
// shows without the sign), drawn as two bar series over each other.
void AddPyramid(lxw_workbook* book, lxw_worksheet* sheet, const std::string& sheetName,
                const WorkbookData& data, const WorkbookProjection& projection, const Columns& c,
                const Formats& f, Row lastRow, Row at) {
  const WorkbookWords& w = data.Words;
  const WorkbookPeriod& last = projection.Periods.back();
  const Column ages = 20, men = 21, women = 22;
  worksheet_write_string(sheet, at, ages, w.AgeAxis.c_str(), f.Header);
  worksheet_write_string(sheet, at, men, w.Men.c_str(), f.Header);
  worksheet_write_string(sheet, at, women, w.Women.c_str(), f.Header);
  // The youngest group first: a bar chart draws its first category at the bottom.
  for (int i = 1; i <= AgeGroupCount; ++i) {
    const Row row = static_cast<Row>(at + static_cast<Row>(i));
    worksheet_write_string(sheet, row, ages, w.AgeLabels[i].c_str(), f.Text);
    const Column menColumn = static_cast<Column>(c.FirstMen + i - 1);
    const Column womenColumn = static_cast<Column>(c.FirstWomen + i - 1);
    worksheet_write_formula_num(sheet, row, men, ("=-" + CellName(lastRow, menColumn)).c_str(),
                                f.HiddenMinus, -last.Men[i]);
    worksheet_write_formula_num(sheet, row, women, ("=" + CellName(lastRow, womenColumn)).c_str(),
                                f.Thousands, last.Women[i]);
  }
  worksheet_set_column(sheet, ages, women, 10, nullptr);

  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_BAR);
  chart_title_set_name(chart, (w.PyramidChartTitle + FormatInteger(last.Year)).c_str());
  const Row first = at + 1, end = static_cast<Row>(at + AgeGroupCount);
  for (const bool isMen : {true, false}) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    chart_series_set_categories(series, sheetName.c_str(), first, ages, end, ages);
    const Column values = isMen ? men : women;
    chart_series_set_values(series, sheetName.c_str(), first, values, end, values);
    chart_series_set_name(series, (isMen ? w.Men : w.Women).c_str());
    // Each age band in the screen's colour, the men's a shade lighter so
    // that the two sides stay apart where the colours are the same; the
    // series' own colour (the legend's) is that of the middle ages.
    const auto shade = [isMen](std::uint32_t colour) {
      if (!isMen) return colour;
      std::uint32_t lighter = 0;
      for (int shift : {16, 8, 0}) {
        const std::uint32_t part = (colour >> shift) & 0xFF;
        lighter |= (part + (0xFF - part) * 2 / 5) << shift;
      }
      return lighter;
    };
    std::array<lxw_chart_fill, AgeGroupCount> fills{};
    std::array<lxw_chart_point, AgeGroupCount> points{};
    std::array<lxw_chart_point*, AgeGroupCount + 1> list{};
    for (int i = 1; i <= AgeGroupCount; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      fills[k].color = shade(data.BandColours[BandOf(i)]);
      points[k].fill = &fills[k];
      list[k] = &points[k];
    }
    list[AgeGroupCount] = nullptr;
    lxw_chart_fill fill{};
    fill.color = shade(data.BandColours[1]);
    chart_series_set_fill(series, &fill);
    // A thin dark edge: a light colour stays visible on the white ground.
    lxw_chart_line edge{};
    edge.color = 0x404040;
    edge.width = 0.5;
    chart_series_set_line(series, &edge);
    chart_series_set_points(series, list.data());
  }
  chart_set_series_overlap(chart, 100);
  chart_set_series_gap(chart, 0);
  // A bar chart's x axis is its horizontal one, the values'; the ages' axis
  // is the vertical one, its labels at the left edge rather than in the
  // middle where the two sides meet.
  chart_axis_set_name(chart->x_axis, w.PopulationAxis.c_str());
  chart_axis_set_num_format(chart->x_axis, "#,##0;#,##0");
  chart_axis_set_name(chart->y_axis, w.AgeAxis.c_str());
  chart_axis_set_label_position(chart->y_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
  chart_axis_set_interval_unit(chart->y_axis, 1);  // every group's label
  chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
  lxw_chart_options place{};
  place.x_scale = 1.25;
  place.y_scale = 1.5;
  worksheet_insert_chart_opt(sheet, at, 10, chart, &place);
}

void WriteProjectionSheet(lxw_workbook* book, const std::string& sheetName,
                          const WorkbookData& data, const WorkbookProjection& projection,
                          const Formats& f) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
  const Columns c = WriteHeader(sheet, data, f);
  for (std::size_t k = 0; k < projection.Periods.size(); ++k) {
    WritePeriod(sheet, PeriodRow(k), data, projection.Periods[k], f);
  }
  if (projection.Periods.empty()) return;
  const Row lastRow = PeriodRow(projection.Periods.size() - 1);
  // The charts under the table, the pyramid's cells beside them.
  const Row at = lastRow + 3;
  AddTotalChart(book, sheet, sheetName, data, projection, c, lastRow, at);
  AddPyramid(book, sheet, sheetName, data, projection, c, f, lastRow, at);
}

void WriteFacts(lxw_worksheet* sheet, Row& row, const std::vector<WorkbookFact>& facts,
                const Formats& f) {
  for (const WorkbookFact& fact : facts) {
    worksheet_write_string(sheet, row, 0, fact.Label.c_str(), f.Text);
    if (fact.Number) {
      worksheet_write_number(sheet, row, 1, *fact.Number, nullptr);
    } else {
      worksheet_write_string(sheet, row, 1, fact.Text.c_str(), f.Text);
    }
    ++row;
  }
}

void WriteScenarioSheet(lxw_workbook* book, const std::string& name, const WorkbookData& data,
                        const Formats& f) {
  const WorkbookWords& w = data.Words;
  lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
  worksheet_set_column(sheet, 0, 0, 38, nullptr);
  worksheet_set_column(sheet, 1, 1, 70, nullptr);
  worksheet_write_string(sheet, 0, 0, w.ScenarioItem.c_str(), f.Header);
  worksheet_write_string(sheet, 0, 1, w.ScenarioValue.c_str(), f.Header);
  worksheet_freeze_panes(sheet, 1, 0);
  Row row = 1;
  WriteFacts(sheet, row, data.SessionFacts, f);
  for (const WorkbookProjection& projection : data.Projections) {
    ++row;
    const std::string heading = w.ProjectionLabel + FormatInteger(projection.Number);
    worksheet_write_string(sheet, row, 0, heading.c_str(), f.Header);
    worksheet_write_string(sheet, row++, 1, projection.EntryName.c_str(), f.Header);
    WriteFacts(sheet, row, projection.Facts, f);
  }
}

}  // namespace

bool WorkbookSupported() {
  return true;
}

bool WriteWorkbook(const WorkbookData& data, const std::string& path, std::string& failure) {
  // The workbook's file is made only when it is closed: a workbook not made
  // is memory that ran out.
  lxw_workbook* book = workbook_new(path.c_str());
  if (book == nullptr) throw std::bad_alloc();
  const Formats f = MakeFormats(book);
  std::vector<std::string> names;
  // The scenario sheet's name is taken first, so that no projection's takes it.
  names.push_back(data.Words.ScenarioSheet);
  for (const WorkbookProjection& projection : data.Projections) {
    std::string name = WorkbookSheetName(projection.EntryName, projection.Number, names);
    WriteProjectionSheet(book, name, data, projection, f);
    names.push_back(std::move(name));
  }
  WriteScenarioSheet(book, data.Words.ScenarioSheet, data, f);
  const lxw_error closed = workbook_close(book);
  if (closed == LXW_ERROR_MEMORY_MALLOC_FAILED) throw std::bad_alloc();
  if (closed != LXW_NO_ERROR) {
    failure = lxw_strerror(closed);
    return false;
  }
  return true;
}

}  // namespace pop
