// The English texts of both programs. Each stands where its French one
// stands and is no longer where a longer one would not fit; a label that
// other items follow on its line keeps the French width, so that they keep
// their cells.

#include "common/file_names.h"
#include "main/texts.h"

// Every text of the table is given below: one left out is an error.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace pop {

template <>
const LanguageTexts& TableOf<Language::English>() {
  static constexpr LanguageTexts texts{
      .Popgraph =
          {
              .Title =
                  {
                      .Subtitle = "Population projection program",
                      .Description =
                          {"This program projects the population of any country or region",
                           "of the world (without migration), with a target for either",
                           "the growth rate or the fertility (TFR), and a course for",
                           "mortality."},
                  },
              .Menu =
                  {
                      .America = "  America                     ",
                      .Special = " SPECIAL LIST                ",
                  },
              .Scenario =
                  {
                      .FertilityLabel = "Total fertility rate (children per woman):   ",
                      .LifeExpectancyLabel = "Life expectancy (years): ",
                      .Previews =
                          {"- LENGTH OF THE PROJECTION (years, default 50):                   ",
                           "- CONSTANT (C) OR VARIABLE (V) MORTALITY (default C):      ",
                           "- TARGET: FERTILITY (F) OR CONSTANT GROWTH RATE (G):          ",
                           "- REAL (R) OR PROPORTIONAL (P) PYRAMID (default P):           "},
                      .Duration =
                          "- LENGTH OF THE PROJECTION (years, default 50):                   ",
                      .Mortality = "- CONSTANT (C) OR VARIABLE (V) MORTALITY (default C):      ",
                      .FinalLife = "- FINAL LIFE EXPECTANCY (20 to 99, default 70.5):             ",
                      .MortalityYears = "- LENGTH OF THE TRANSITION (years, default 25):          ",
                      .Objective = "- TARGET: FERTILITY (F) OR CONSTANT GROWTH RATE (G):         ",
                      .FinalFertility =
                          "- FINAL TFR (children per woman, 0 to 10, default 2.1):           ",
                      .TargetGrowth =
                          "- GROWTH RATE (%, -2 to 4, default 1.5):                    ",
                      .ObjectiveYears =
                          "- LENGTH OF THE TRANSITION (years, 5 or more, default 20):      ",
                      .Pyramid = "- REAL (R) OR PROPORTIONAL (P) PYRAMID (default P):           ",
                      .UnMortalityPreview =
                          "- CONSTANT (C), VARIABLE (V) OR UN (U) MORTALITY (default C):       ",
                      .UnObjectivePreview =
                          "- TARGET: FERTILITY (F), CONSTANT GROWTH (G) OR UN FERTILITY (U): ",
                      .MigrationPreview =
                          "- MIGRATION: NONE (N) OR THE UN'S (U) (default N):                ",
                      .UnMortality =
                          "- CONSTANT (C), VARIABLE (V) OR UN (U) MORTALITY (default C):       ",
                      .UnObjective =
                          "- TARGET: FERTILITY (F), CONSTANT GROWTH (G) OR UN FERTILITY (U): ",
                      .Migration =
                          "- MIGRATION: NONE (N) OR THE UN'S (U) (default N):                ",
                  },
              .Run =
                  {
                      .Interrupt = "PRESS ANY KEY TO INTERRUPT...",
                      .CountryLabel = "PLACE: ",
                      .PyramidLabel = "      PYR=",
                      .ObjectiveLabel = "TARGET:    ",
                      .FertilityObjective = "FERTIL., TFR=",
                      .GrowthObjective = "GR.RATE (%)=",
                      .MortalityLabel = "",
                      .VariableMortality = "VARIABLE MORTALITY. Life expectancy : ",
                      .ConstantMortality = "CONSTANT MORTALITY",
                      .YearLabel = "YEAR  : ",
                      .PopulationLabel = "    POPULATION (millions):",
                      .GrowthLabel = "GR.RATE (%)=",
                      .LifeLabel = "LifeExp=",
                      .SnrLabel = "TFR=",
                      .Under20Label = "<20yrs(%):",
                      .Over65Label = "65+yrs(%):",
                      .TgfLabel = "B19=",
                      .UnFertilityObjective = "UN FERTILITY",
                      .UnMortality = "UN MORTALITY",
                      .MigrationPopulationLabel = "",
                      .UnMigration = "UN MIGRATION: NET RATE (per 1000)   =",
                      .NoMigration = "NO MIGRATION",
                  },
              .PyramidTitle = "AGE PYRAMID",
              .Pause =
                  {
                      .Continue = "Continue? (Y/N) ",
                      .Overlay = "Overlay initial pyramid? (Y/N) ",
                      .ScreenCopy = "",
                      .Modify = "Change the parameters? (Y/N) ",
                      .End = "End now? (Y/N) ",
                      .CrisisPrompts = {"- LOSS OF MEN AGED 20-39 (%): ",
                                        "- LOSS IN OTHER GROUPS (%): ",
                                        "BIRTH CRISIS: FALL IN BIRTHS (%): "},
                  },
              .End =
                  {
                      .Overlay = "Overlay initial pyramid? (Y/N) ",
                      .MoreDuration = "More years? (Y/N) ",
                      .MoreDurationValue = "How many more years: ",
                      .Print = "",
                      .Another = "Another projection? (Y/N)    ",
                  },
              .Report =
                  {
                      .CountryLabel = "COUNTRY : ",
                      .ObjectiveYearsWord = " YEARS",
                      .MortalityYearsWord = " YEARS.",
                      .ColumnHeading = " AGE              MEN            WOMEN",
                      .LastAgeLabel = "85 &+",
                      .TotalLabel = "TOTAL :       ",
                      .PopulationLabel = "TOTAL POPUL. (thousands):",
                      .DeathRateLabel = "CRUDE DEATH RATE (per 1000): ",
                      .BirthRateLabel = "CRUDE BIRTH RATE (per 1000): ",
                      .GrowthRateLabel = "GROWTH RATE (%): ",
                      .GeneralFertilityLabel = "BIRTHS PER 1000 FEMALES 0-19: ",
                      .MigrantsLabel = "NET MIGRANTS (thousands):",
                      .MigrationRateLabel = " NET MIGRATION RATE (per 1000): ",
                  },
              .Reference =
                  {
                      .YearLabel = "UN ",
                      .TotalLabel = " with migr. :",  // the UN's figures include migration
                      .Unit = " M",
                      .GapLabel = "   PROJ./UN : ",
                      .HelpLook = "in light red",
                      .HelpGraph = "                 The graph of the total population, when "
                                   "chosen, also shows\n"
                                   "                 the UN total in light red.\n",
                      .HeldLabel = "UN : assumptions of ",
                      .HeldEnd = " held",
                  },
              .HelpSummary = "Projection of the population of a country or a world region, "
                             "without migration:\n"
                             "animated age pyramid, indicators and three graphs of your "
                             "choice.\n",
          },
      .Popprint =
          {
              .Title =
                  {
                      .Subtitle = "Population projection program",
                      .Description = {"This program projects the population of any country or",
                                      "region of the world (without migration), with a target",
                                      "for either the growth rate or the fertility (TFR), and",
                                      "a course for mortality."},
                  },
              .Menu =
                  {
                      .America = "  America                    ",
                      .Special = "SPECIAL LIST          ",
                  },
              .Scenario =
                  {
                      .FertilityLabel = "Total fertility rate (children per woman):   ",
                      .LifeExpectancyLabel = "Life expectancy : ",
                      .Previews =
                          {"- LENGTH OF THE PROJECTION (years, default 50):              ",
                           "- CONSTANT (C) OR VARIABLE (V) MORTALITY (default C):        ",
                           "- TARGET: FERTILITY (F) OR CONSTANT GROWTH RATE (G):           ",
                           "- REAL (R) OR PROPORTIONAL (P) PYRAMID (default P):             "},
                      .Duration = "- LENGTH OF THE PROJECTION (years, default 50):              ",
                      .Mortality = "- CONSTANT (C) OR VARIABLE (V) MORTALITY (default C):        ",
                      .FinalLife = "- FINAL LIFE EXPECTANCY (20 to 99):    ",
                      .MortalityYears = "- LENGTH OF THE TRANSITION (years, default 25):         ",
                      .Objective =
                          "- TARGET: FERTILITY (F) OR CONSTANT GROWTH RATE (G):            ",
                      .FinalFertility =
                          "- FINAL TFR (children per woman, 0 to 10):                   ",
                      .TargetGrowth = "- GROWTH RATE (%, -2 to 4):            ",
                      .ObjectiveYears =
                          "- LENGTH OF THE TRANSITION (years, default 20):           ",
                      .Pyramid = "- REAL (R) OR PROPORTIONAL (P) PYRAMID (default P):             ",
                      .UnMortalityPreview =
                          "- CONSTANT (C), VARIABLE (V) OR UN (U) MORTALITY (default C):       ",
                      .UnObjectivePreview =
                          "- TARGET: FERTILITY (F), CONSTANT GROWTH (G) OR UN FERTILITY (U): ",
                      .MigrationPreview =
                          "- MIGRATION: NONE (N) OR THE UN'S (U) (default N):                  ",
                      .UnMortality =
                          "- CONSTANT (C), VARIABLE (V) OR UN (U) MORTALITY (default C):       ",
                      .UnObjective =
                          "- TARGET: FERTILITY (F), CONSTANT GROWTH (G) OR UN FERTILITY (U): ",
                      .Migration =
                          "- MIGRATION: NONE (N) OR THE UN'S (U) (default N):                  ",
                  },
              .Run =
                  {
                      .Interrupt = "PRESS ANY KEY TO INTERRUPT",
                      .CountryLabel = " Place: ",
                      .PyramidLabel = "   Pyramid : ",
                      .ObjectiveLabel = "Target:    ",
                      .FertilityObjective = "FERTIL., TFR=",
                      .GrowthObjective = "Gr.rate (%)=",
                      .MortalityLabel = "Mortality : ",
                      .VariableMortality = "Var.",
                      .ConstantMortality = "Const.",
                      .YearLabel = "Year  : ",
                      .PopulationLabel = "Pop.(000s): ",
                      .GrowthLabel = "Gr.rate(%)=",
                      .LifeLabel = "LE=",
                      .SnrLabel = "TFR=",
                      .Under20Label = "<20y.(%):",
                      .Over65Label = "65+y.(%):",
                      .TgfLabel = "B19=",
                      .UnFertilityObjective = "UN fertility",
                      .UnMortality = "UN ",  // in the cells of the French "ONU"
                      .MigrationPopulationLabel = " Pop. : ",
                      .UnMigration = "Migr.=",
                      .NoMigration = "No migr.",
                  },
              .PyramidTitle = "",
              .Pause =
                  {
                      .Continue = "continue? (Y/N) ",
                      .Overlay = "overlay initial pyramid? (Y/N) ",
                      .ScreenCopy = "screen copy? (Y/N) ",
                      .Modify = "change the parameters? (Y/N) ",
                      .End = "end now? (Y/N) ",
                      .CrisisPrompts = {"- LOSS OF MEN AGED 20-39 (%):",
                                        "- LOSS IN OTHER GROUPS (%):",
                                        "BIRTH CRISIS: FALL IN BIRTHS (%):"},
                  },
              .End =
                  {
                      .Overlay = "overlay initial pyramid? (Y/N) ",
                      .MoreDuration = "more years? (Y/N) ",
                      .MoreDurationValue = "how many more years: ",
                      .Print = "print the results? (Y/N) ",
                      .Another = "another projection? (Y/N) ",
                  },
              .Report =
                  {
                      .CountryLabel = "country : ",
                      .ObjectiveYearsWord = " YEARS.",
                      .MortalityYearsWord = " YEARS.",
                      .ColumnHeading = "AGE             MEN               WOMEN",
                      .LastAgeLabel = "85 & up",
                      .TotalLabel = " TOTAL :            ",
                      .PopulationLabel = "TOTAL POPULATION :",
                      .DeathRateLabel = "CRUDE DEATH RATE : ",
                      .BirthRateLabel = "CRUDE BIRTH RATE : ",
                      .GrowthRateLabel = "GROWTH RATE : ",
                      .GeneralFertilityLabel = "BIRTHS PER 1000 F. 0-19: ",
                      .MigrantsLabel = "NET MIGRANTS :",
                      .MigrationRateLabel = "   NET MIGRATION RATE : ",
                  },
              .Reference =
                  {
                      .YearLabel = "UN ",
                      .TotalLabel = " : ",
                      .Unit = "",
                      .GapLabel = "  proj./UN ",
                      .HelpLook = "dotted",
                      .HelpGraph = "",
                      .HeldLabel = "UN : assumptions of ",
                      .HeldEnd = " held",
                  },
              .HelpSummary = "Projection of the population of a country or a world region, "
                             "without migration:\n"
                             "animated age pyramid and indicators; the report keeps the last "
                             "period.\n",
          },
      .Letters =
          {
              .Yes = 'Y',
              .No = 'N',
              .Constant = 'C',
              .Variable = 'V',
              .Fertility = 'F',
              .Growth = 'G',
              .Un = 'U',
              .NoMigration = 'N',
              .Real = 'R',
              .Proportional = 'P',
              .Crisis = 'C',
              .Duration = 'D',
              .Shape = 'P',
              .Faster = 'F',
              .Slower = 'S',
          },
      .Catalogue = files::CatalogueOf(Language::English),
      .Countries = CountryOrder::EnglishNames,
      .Kit =
          {
              .ErrorMark = "ERROR",
              .PressAnyKey = " Press any key to continue ... ",
          },
      .Title =
          {
              .Credit = " Projection, no migration ",
              .OptionsChoice = "CHOICE OF OPTIONS",
          },
      .Menus =
          {
              .PlacesTitle = {.Column = 31, .Text = "COUNTRY LIST"},
              .PlacesSubtitle = {.Column = 17,
                                 .Text = "select a country or a region, then press Enter"},
              .GraphsTitle = {.Column = 28, .Text = "GRAPHS OFFERED"},
              .GraphsSubtitle = {.Column = 20, .Text = "select 3 variables, in the list's order"},
              .MenuEnd = "  END........................",
              .SingleColumnEnd = "  END......................",
              .DoubleColumnEnd = "  END...................",
          },
      .Graphs =
          {
              .Intro = {"BESIDES THE AGE PYRAMID, THIS PROGRAM CAN SHOW YOU HOW",
                        "SOME VARIABLES CHANGE.", "By default, the graphs show:"},
              .OrderRule = {"Other graphs are picked in the list's order, the top one first:",
                            "each menu offers only the variables below the last one picked."},
              .OtherChoices = "Choose other graphs? (Y/N) ",
              .Labels = {"Life expectancy      ", "Fertility            ", "Growth rate         ",
                         "Total population     ", "Share aged 65+       "},
              .Titles = {"LIFE EXPECTANCY", "FERTILITY", "GROWTH RATE", "TOTAL POPULATION",
                         "SHARE AGED 65+"},
          },
      .Chart = {.MenLetter = 'M', .WomenLetter = 'F'},
      .Start =
          {
              .Go = " ******   O.K. LET'S GO   ****** ",
              .HowToInterrupt = " TO INTERRUPT, PRESS ANY KEY ",
          },
      .Scenario =
          {
              .SituationTitle = "INITIAL SITUATION: ",
              .ObjectivesTitle = "CHOOSE THE TARGETS:",
              .TotalPopulationLabel = "Total population (thousands) : ",
              .GrowthRateLabel = "Growth rate (%): ",
              .Confirmation = "ARE YOU HAPPY WITH YOUR CHOICES? (Y/N)",
          },
      .Run =
          {
              .In = " in ",
              .Years = " yrs ",
              .YearsAtEnd = " yrs",
              .RealPyramid = "Real",
              .ProportionalPyramid = "Propor.",
          },
      .Pause =
          {
              .CrisisTitle = "MORTALITY CRISIS ",
              .DurationTitle = "CHANGE OF PROJECTION LENGTH",
              .NewDuration = "New total length of projection: ",
              .PyramidTitle = "CHANGE OF THE PYRAMID TYPE",
              .PyramidQuestion = "Pyr. real (R) or proport. (P) : ",
              .Options = {"OPTION : - DEMOGRAPHIC CRISIS (C) ", "         - CHANGE LENGTH (D) ",
                          "         - CHANGE PYRAMID TYPE (P) "},
              .YourChoice = "Your choice : ",
          },
      .End =
          {
              .SpeedQuestion = "Change the running speed? (Y/N) ",
              .FasterOrSlower = "Faster (F) or slower (S)? ",
          },
      .Report =
          {
              .OptionsLabel = "OPTIONS : ",
              .FertilityObjective = "TFR",
              .GrowthObjective = "GR.RATE",
              .ConstantAfter = " CONSTANT AFTER ",
              .MortalityLabel = "MORTALITY ",
              .VariableMortality = "VAR. CONSTANT AFTER ",
              .ConstantMortality = "CONST",
              .PeriodLabel = "PERIOD :",
              .Under20Label = "% < 20 yrs : ",
              .Over65Label = "% aged 65+ : ",
              .MaleLifeLabel = "LIFE EXP. M (BASE YEAR): ",
              .FemaleLifeLabel = "LIFE EXP. F (BASE YEAR): ",
              .FertilitySumLabel = "TOTAL FERTILITY RATE : ",
              .UnFertility = "UN FERTILITY",
              .UnMortality = "UN MORTALITY",
              .UnAssumptionsLabel = "UN ASSUMPTIONS : ",
              .UnFertilityName = "FERTILITY",
              .UnMortalityName = "MORTALITY",
              .UnMigrationName = "MIGRATION",
              .UnHeldBefore = " (HELD AT ",
              .UnHeldAfter = ")",
          },
      .Help =
          {
              .Usage = "Usage: ",
              .Synopsis = " [--onu] [--csv FILE] [--base 1990|2020] [--langue fr|en] "
                          "[--help]\n\n",
              .Files = "\nThe data files (codonuen.dat, poponu90.dat, mlt100.f, mlt100.m) are "
                       "read from\n"
                       "the current directory (with --base 2020, from its sub-directory 2020),\n"
                       "where the report fichout.dat is written.\n\n",
              .OptionsTitle = "Options:\n",
              .OnuStart = "  --onu          compares every period with the United Nations' "
                          "pyramid of the\n"
                          "                 same year (WPP 2024: estimates to 2020, medium "
                          "variant\n"
                          "                 after, to 2100), read from popref.csv: outline of "
                          "the UN\n"
                          "                 pyramid over the bars (",
              .OnuEnd = "), and the line of\n"
                        "                 the UN total with the projection's gap in per cent\n"
                        "                 (positive when the projection is above the UN).\n",
              .Migration = "                 The UN's figures include migration; the "
                           "projection has\n"
                           "                 none (unless it takes the UN's, below): the gap "
                           "comes from\n"
                           "                 that too.\n",
              .UnAnswers =
                  "                 A scenario may then take the UN's assumptions (WPP 2024, "
                  "read\n"
                  "                 from hyponu.csv in the same directory): UN mortality (U, "
                  "beside\n"
                  "                 C and V), UN fertility (U, beside F and G) and UN "
                  "migration (U;\n"
                  "                 N, none, the default). A U answer asks no final value "
                  "and no\n"
                  "                 transition length. With all three the projection follows "
                  "the\n"
                  "                 UN's (the gap of row 2 stays near 0); changing one "
                  "answer shows\n"
                  "                 its effect. Past 2100 the UN's 2095-2100 assumptions "
                  "are held.\n",
              .Csv = "  --csv FILE     also writes every period to FILE, one row per period "
                     "and sex\n"
                     "                 (UTF-8, commas, decimal point, full precision), for a\n"
                     "                 spreadsheet, R or pandas; with --onu, the UN's columns\n"
                     "                 (pyramid, migration) too.\n",
              .Xlsx = "  --xlsx FILE    also writes a workbook (xlsx) of the session to FILE: a "
                      "sheet\n"
                      "                 per projection, a row per period, the population's "
                      "curve and\n"
                      "                 the last period's pyramid already drawn, and a Scenario "
                      "sheet;\n"
                      "                 written whole again when each projection ends and when "
                      "the\n"
                      "                 program ends.\n",
              .Base = "  --base YEAR    the year the data start from: 1990 (the default) or "
                      "2020\n"
                      "                 (the data files read from the sub-directory 2020;\n"
                      "                 popref.csv, the report and the table stay where they "
                      "are).\n",
              .Language = "  --langue fr|en the language of the screens and the report: fr "
                          "(French, the\n"
                          "                 default) or en (English). In English, yes and no "
                          "are Y and N,\n"
                          "                 the objective F (fertility) or G (constant growth "
                          "rate),\n"
                          "                 and popgraph's speed after a run F (faster) or S "
                          "(slower).\n",
              .Help = "  --help         shows this help.\n\n"
                      "--csv=FILE, --xlsx=FILE, --base=YEAR and --langue=fr|en are taken too.\n"
                      "In the window: Alt+Enter full screen, Ctrl+F12 or Print Screen screen "
                      "copy.\n"
                      "Users' guide: GUIDE.md (in French: LISEZMOI.md).\n",
          },
      .CommandLine =
          {
              .Separator = ": ",
              .HelpHint = " --help lists the options",
              .CsvWithoutFile = "the option --csv needs a file name",
              .LanguageWithoutCode = "the option --langue needs fr or en",
              .UnknownOption = "unknown option ",
              .UnknownArgument = "unknown argument ",
              .BaseWithoutYear = "the option --base needs 1990 or 2020",
              .Read = ", given: ",
              .OwnFileAsTable = "the option --csv cannot replace one of the program's files (",
              .XlsxWithoutFile = "the option --xlsx needs a file name",
              .OwnFileAsWorkbook = "the option --xlsx cannot replace one of the program's files (",
              .XlsxUnsupported = "the option --xlsx is not available: this program was built "
                                 "without the workbooks' library (libxlsxwriter)",
          },
      .Workbook =
          {
              .Year = "Year",
              .Total = "Total population (thousands)",
              .MenTotal = "Men (thousands)",
              .WomenTotal = "Women (thousands)",
              .MenGroupPrefix = "M ",
              .WomenGroupPrefix = "W ",
              .Under20 = "Under 20",
              .Over65 = "65 and over",
              .LifeExpectancy = "Life expectancy",
              .MenLifeExpectancy0 = "Men's life expectancy at the start",
              .WomenLifeExpectancy0 = "Women's life expectancy at the start",
              .DeathRate = "Crude death rate (‰)",
              .BirthRate = "Crude birth rate (‰)",
              .GrowthRate = "Annual growth rate",
              .Migrants = "Net migrants (thousands)",
              .NetMigrationRate = "Net migration rate (‰)",
              .GeneralFertilityRate = "General fertility rate (‰)",
              .FertilitySum = "Total fertility",
              .MortalityKind = "Mortality",
              .FinalLifeExpectancy = "Final life expectancy",
              .MortalityTransition = "Mortality transition (years)",
              .ObjectiveKind = "Objective",
              .FinalFertility = "Final total fertility",
              .TargetGrowthRate = "Target growth rate",
              .ObjectiveTransition = "Objective transition (years)",
              .MigrationKind = "Migration",
              .PyramidKind = "Pyramid",
              .CrisisMen = "Crisis: men aged 20 to 39",
              .CrisisOthers = "Crisis: the other groups",
              .CrisisBirths = "Crisis: births",
              .UnTotal = "UN population (thousands)",
              .UnGap = "Gap to the UN",
              .MortalityNames = {"constant", "variable", "UN"},
              .ObjectiveNames = {"fertility", "growth rate", "UN"},
              .MigrationNames = {"none", "UN"},
              .PyramidNames = {"real", "proportional"},
              .TotalChartTitle = "Total population",
              .YearAxis = "Year",
              .PopulationAxis = "Thousands",
              .ProjectionSeries = "Projection",
              .UnSeries = "UN",
              .PyramidChartTitle = "Age pyramid in ",
              .AgeAxis = "Age",
              .Men = "Men",
              .Women = "Women",
              .ScenarioSheet = "Scenario",
              .ScenarioItem = "Item",
              .ScenarioValue = "Value",
              .ProjectionLabel = "Projection ",
              .ProgramLabel = "Program",
              .OptionsLabel = "Options",
              .NoOption = "none",
              .DataLabel = "Data",
              .DataLine = "United Nations, World Population Prospects 2024 (CC BY 3.0 IGO): "
                          "catalogue, 1990 and 2020 pyramids, fitted life tables; with --onu, "
                          "the UN's pyramids (popref.csv) and assumptions (hyponu.csv)",
              .EntryLabel = "Entry",
              .BaseYearLabel = "Base year",
              .DurationLabel = "Duration (years)",
              .CrisisLabel = "Crisis in ",
              .CrisisParts = " (men aged 20 to 39; the other groups; births)",
          },
      .ReferenceFile =
          {
              .AtLine = "{1}, line {2}: {3}",
              .Unreadable = "{1}: the file of the UN's pyramids cannot be read ({2}); --onu "
                            "needs it",
              .Missing = "not found",
              .Denied = "access denied",
              .CannotRead = "{1}: reading failed; --onu needs it",
              .Empty = "{1}: empty file; --onu needs it",
              .LongLine = "line too long",
              .NulCharacter = "NUL character",
              .Header = "header expected: entry,year,source,sex,g01,...,g18",
              .EmptyLine = "empty line",
              .FieldCount = "{1} fields expected, {2} read",
              .LongField = "field too long",
              .Entry = "entry outside 1..184: {1}",
              .Year = "unreadable year: {1}",
              .YearOffGrid = "year off the five-year grid from {1} to {2}: {3}",
              .Source = "source estimate or projection expected: {1}",
              .Sex = "sex F or M expected: {1}",
              .SexTwice = "sex {1} already read for entry {2} in {3}",
              .Count = "group {1}: positive number expected, read {2}",
              .SexMissing = "sex {1} missing for entry {2} in {3}",
              .UnreadableAssumptions = "{1}: the file of the UN's assumptions cannot be read "
                                       "({2}); --onu needs it",
              .AssumptionsHeader = "header expected: entry,year,source,tfr,e0,...,mm18",
              .Rate = "column {1}: positive number expected, read {2}",
              .Fraction = "column {1}: number from 0 to 1 expected, read {2}",
              .Number = "column {1}: number expected, read {2}",
              .RowTwice = "entry {1} in {2} already read",
          },
      .Window =
          {
              .Keys = "Alt+Enter: full screen · Ctrl+F12: screen copy",
              .Saved = " saved",
              .AlsoSaved = "and ",
              .NoVideo = "cannot start the video system",
              .NoDisplay = "cannot open a window: no display was found",
              .NoWindow = "cannot open a window",
              .NoDrawing = "cannot draw in the window",
              .NeedsDisplay = "; it needs a graphical session (a desktop or an X display).",
          },
      .FileErrors =
          {
              .Title = "FILE ERROR: THE PROGRAM STOPS",
              .TitleWithoutFile = "ERROR: THE PROGRAM STOPS",
              .FileLabel = "File: ",
              .FolderLabel = "Folder: ",
              .NameSeparator = ": ",
              .FolderOnErrorLine = " (folder ",
              .Reasons = {{
                  {.Code = 2, .Text = "file not found"},
                  {.Code = 3, .Text = "a folder on the path was not found"},
                  {.Code = 5,
                   .Text = "access denied (permissions, a read-only place, or a folder, pipe or "
                           "socket in place of the file)"},
                  {.Code = 100, .Text = "incomplete file: it ends before the data expected"},
                  {.Code = 101,
                   .Text = "cannot write (disk full, size limit reached or input-output error)"},
                  {.Code = 103, .Text = "file not open"},
                  {.Code = 203, .Text = "not enough memory"},
                  {.Code = 106,
                   .Text = "unreadable data: a number was expected (or a line far too long)"},
              }},
              .ReadFailure = "cannot read (input-output error)",
              .OtherReason = "file error",
              .PressKey = " Press a key to end ... ",
          },
      .PrintFailure =
          {
              .NothingPrinted = "Not printed: ",
              .NoCommand = "no lp/lpr command.",
              .Failed = " failed",
              .ExitCode = " (code ",
              .Signal = " (signal ",
              .NoAnswer = " is stuck (",
              .Seconds = " s).",
              .ResultsKept = "Results are in fichout.dat (any key)",
          },
  };
  return texts;
}

}  // namespace pop
