// The two programs' profiles: their texts, cells, colours, layouts and
// behaviours.

#include "common/cp437.h"
#include "main/profile.h"
#include "main/session.h"

// Every field of every table is given below: one left out is an error.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace pop {

const char* const CreditLine = "Projection sans migrations";

namespace {

Prompt At(int column, int row, const char* utf8) {
  return Prompt{.Column = column, .Row = row, .Text = Cp437(utf8)};
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// The same for both programs (popgraph asks for no printout).
PrintFailureTable PrintFailureTexts() {
  return PrintFailureTable{
      .Column = 1,
      .Row = 1,
      .NothingPrinted = Cp437("Rien imprimé : "),
      .NoCommand = Cp437("pas de commande lp/lpr."),
      .Failed = Cp437(" a échoué"),
      .ExitCode = " (code ",
      .Signal = " (signal ",
      .NoAnswer = Cp437(" ne répond pas ("),
      .Seconds = " s).",
      .ResultsKept = Cp437("Résultats dans fichout.dat (une touche)"),
  };
}

// The same for both programs.
FileErrorTable FileErrorTexts() {
  return FileErrorTable{
      .Title = "ERREUR DE FICHIER : LE PROGRAMME S'ARRETE",
      .TitleWithoutFile = "ERREUR : LE PROGRAMME S'ARRETE",
      .FileLabel = "Fichier : ",
      .FolderLabel = "Dossier : ",
      .FolderOnErrorLine = " (dossier ",
      .Reasons = {{
          {.Code = 2, .Text = "fichier introuvable"},
          {.Code = 3, .Text = "un dossier du chemin est introuvable"},
          {.Code = 5,
           .Text = "accès refusé (droits, emplacement en lecture seule, dossier, tube ou "
                   "prise à la place du fichier)"},
          {.Code = 100, .Text = "fichier incomplet : il se termine avant les données attendues"},
          {.Code = 101,
           .Text = "écriture impossible (disque plein, taille limite atteinte ou erreur "
                   "d'entrée-sortie)"},
          {.Code = 103, .Text = "fichier non ouvert"},
          {.Code = 106,
           .Text = "donnée illisible : un nombre était attendu (ou une ligne beaucoup trop "
                   "longue)"},
      }},
      .OtherReason = "erreur de fichier",
      .PressKey = " Appuyez sur une touche pour terminer ... ",
  };
}

ProgramProfile MakePopgraph() {
  return ProgramProfile{
      .Mode = pc::GraphicsMode::Vga640x480,
      .Title =
          {
              .Foreground = 14,
              .Background = 10,
              .Subtitle = Cp437("Programme de projections démographiques "),
              .Description =
                  {Cp437("Ce programme permet de projeter la population de n'importe quel"),
                   Cp437("pays du monde (sans migrations), en choisissant un objectif en"),
                   Cp437("termes de taux d'accroissement ou de fécondité (SNR), et une"),
                   Cp437("évolution de la mortalité.")},
          },
      .Menu =
          {
              .America = Cp437("  Amérique                    "),
              .Special = " LISTE SPECIALE              ",
              .FillerLength = 24,
          },
      .Scenario =
          {
              .ShowsSituationTitles = true,
              .NameRow = 3,
              .FertilityLabel = Cp437("Taux de fécondité (nbre enfants par femme) : "),
              .LifeExpectancyLabel = Cp437("Espérance de vie (années): "),
              .LowerStarRow = 8,
              .Previews =
                  {At(1, 11, "- DUREE DE LA PROJECTION (en années, valeur par défaut: 50 ans) : "),
                   At(1, 13, "- MORTALITE CONSTANTE (C) OU VARIABLE (V) (C par défaut) : "),
                   At(1, 17, "- OBJECTIF FECONDITE (F) OU TAUX D'ACCROISSEM. CONSTANT (T) : "),
                   At(1, 21, "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) (P par défaut) : ")},
              .Duration =
                  At(1, 11, "- DUREE DE LA PROJECTION (en années, valeur par défaut: 50 ans) : "),
              .Mortality = At(1, 13, "- MORTALITE CONSTANTE (C) OU VARIABLE (V) (C par défaut) : "),
              .FinalLife =
                  At(3, 14, "- ESPERANCE DE VIE FINALE (entre 20 et 99, par défaut:70.5) : "),
              .MortalityYears =
                  At(3, 15, "- DUREE DE TRANSITION (en années, par défaut : 25 ans) : "),
              .Objective =
                  At(1, 17, "- OBJECTIF=FECONDITE (F) OU TAUX D'ACCROISSEM. CONSTANT (T): "),
              .FinalFertility =
                  At(3, 18, "- FECONDITE FINALE (nb d'enfants par femme, de 0 à 10, déf.:2.1): "),
              .TargetGrowth =
                  At(3, 18, "- TAUX D'ACCROISSEMENT (en %, de -2 à 4, par défaut: 1.5) : "),
              .ObjectiveYears =
                  At(3, 19, "- DUREE DE TRANSITION (en années, mini=5, 20 ans par défaut ) : "),
              .Pyramid =
                  At(1, 21, "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) (P par défaut) : "),
              .EmptyReal = EmptyAnswer::TakesTheDefault,
              .AsksConfirmation = true,
          },
      .Run =
          {
              .MiddleColour = 9,
              .OtherColour = 14,
              .PanelForeground = 15,
              .YearForeground = 15,
              .RunWindowRight = 60,
              .RunWindowBottom = 12,
              .LineRight = 60,
              .InterruptText = Cp437("APPUYEZ SUR UNE TOUCHE POUR INTERROMPRE..."),
              .InterruptColumn = 5,
              .CountryLabel = Cp437("PAYS : "),
              .PyramidLine = PyramidNameLine::CountryLine,
              .PyramidLabel = Cp437("      PYR="),
              .ObjectiveLabel = Cp437("OBJECTIF : "),
              .FertilityObjective = Cp437("FECOND.(SNR)="),
              .GrowthObjective = Cp437("TX.ACCR.(%)="),
              .MortalityLabel = "",
              .VariableMortality = Cp437("MORTALITE VARIABLE. Espérance de vie : "),
              .ConstantMortality = Cp437("MORTALITE CONSTANTE"),
              .ShowsMortalityDetails = true,
              .BlanksRow6 = true,
              .YearHasOwnWindow = false,
              .YearWindowTop = 1,
              .YearWindowBottom = 12,
              .YearRow = 7,
              .YearLabel = Cp437("ANNEE : "),
              .PopulationLabel = Cp437("    POPULATION (millions):"),
              .PopulationDivisor = 1000,
              .PopulationWidth = 10,
              .PopulationDecimals = 3,
              .PanelRow = 8,
              .GrowthLabel = Cp437("TX.ACCR.(%)="),
              .LifeLabel = Cp437("Esp.Vie="),
              .SnrLabel = Cp437("SNR="),
              .GapAfterGrowth = Blanks(9),
              .GapAfterLife = Blanks(11),
              .Under20Label = Cp437("<20ans(%):"),
              .Over65Label = Cp437(">65ans(%):"),
              .TgfLabel = Cp437("TGF="),
              .GapAfterUnder20 = Blanks(10),
              .GapAfterOver65 = Blanks(10),
          },
      .Pyramid =
          {
              .MaleInner = 234,
              .FemaleInner = 246,
              .BaseY = 478,
              .RowHeight = 16,
              .BarsClamped = true,
              .MaleLimit = 3,
              .FemaleLimit = 477,
              .LeftEraseYoung = 4,
              .LeftEraseOld = 40,
              .RightEraseYoung = 476,
              .RightEraseOld = 440,
              .YoungMenWidth = 600,
              .MiddleMenWidth = 432,
              .Frame = {.Left = 1, .Top = 151, .Right = 479, .Bottom = 479},
              .FrameLineWidth = 3,
              .Title = "PYRAMIDE DES AGES",
              .TitleAt = {.X = 180, .Y = 158},
              .MenBox = {.X = 16, .Y = 169},
              .WomenBox = {.X = 443, .Y = 169},
              .RedrawsFrameAfterBars = false,
              .FrameColour = 15,
          },
      .Pause =
          {
              .Blanking = InterruptLineBlanking::BeforeTheKey,
              .WindowBottom = 12,
              .BlankWidth = 60,
              .Continue = At(10, 1, "On continue ? (O/N) "),
              .Overlay = At(5, 1, "Pyr. init. en surimpression ? (O/N) : "),
              .ScreenCopy = At(1, 1, ""),
              .Modify = At(5, 1, "On modifie les paramètres ? (O/N) :"),
              .End = At(10, 1, "On termine ? (O/N) :"),
              .AsksScreenCopy = false,
              .MenuRows = 9,
              .CrisisPrompts = {Cp437("- DIMIN.POPUL.MASCUL.20-39ANS(%) : "),
                                Cp437("- DIMIN. AUTRES GROUPES (%) : "),
                                Cp437("CRISE DE NATALITE : DIMIN. NATALITE (%) : ")},
              .CrisisEmpty = EmptyAnswer::TakesTheDefault,
              .BlanksAfterCrisisAcceptance = true,
              .PyramidFieldColumn = 1,
              .PyramidErrorColumn = ErrorMarkColumn,
          },
      .End =
          {
              .WindowBottom = 12,
              .BlankWidth = 60,
              .Overlay = At(5, 1, "Pyr. init. en surimpression ? (O/N) "),
              .MoreDuration = At(5, 1, "Durée supplémentaire ? (O/N) "),
              .MoreDurationValue = At(5, 1, "Durée supplémentaire : "),
              .Print = At(1, 1, ""),
              .Another = At(5, 1, "Une autre projection ? (O/N)   "),
              .AfterRun = AfterRunQuestion::SpeedChange,
              .PrintFailure = PrintFailureTexts(),
          },
      .Loop =
          {
              .ChoosesGraphs = true,
              .ClearsBeforeScenario = true,
              .PlotsEvolutionGraphs = true,
              .WaitsAfterEachPeriod = true,
              .CountsProjections = true,
          },
      .Report =
          {
              .TopLine = std::string(78, '-'),
              .CountryLabel = "PAYS : ",
              .ObjectiveYearsWord = " ANNEES",
              .MortalityIndent = 11,
              .MortalityYearsWord = " ANNEES.",
              .LinesBeforePeriod = {""},
              .PeriodRuleLength = 40,
              .ColumnHeading = " AGE           HOMMES           FEMMES",
              .LastAgeLabel = "85 &+",
              .PadsOneDigitAgeLabels = true,
              .TotalLabel = "TOTAL : " + Blanks(6),
              .TotalGap = 9,
              .PopulationLabel = "POPUL. TOTALE (milliers):",
              .DeathRateLabel = "TX BRUT MORTALITE (p.1000): ",
              .BirthRateLabel = "TX BRUT NATALITE  (p.1000): ",
              .GrowthRateLabel = "TX D'ACCROISSEMENT (%): ",
              .GeneralFertilityLabel = "TX GLOBAL DE FECONDITE (p.1000): ",
              .GrowthRateWidth = 4,
              .GrowthRateDecimals = 2,
              .FileUse = ReportFileUse::KeptOpenDuringRun,
          },
      .Reference =
          {
              .OutlineColour = 12,  // LightRed: nothing else on the chart is drawn in it
              .Trace = OutlineTrace::Solid,
              .LineRow = 2,
              .LineColour = 12,
              .YearLabel = "ONU ",
              .TotalLabel = " :",
              .TotalDivisor = 1000,
              .TotalWidth = 10,
              .TotalDecimals = 3,
              .Unit = " millions",
              .GapLabel = "   PROJ./ONU : ",
              .GapDecimals = 2,
              .CurveColour = 12,
              .HelpLook = "en rouge clair",
              .HelpGraph = "                 Le graphe de la population totale, s'il est choisi, "
                           "montre\n"
                           "                 aussi le total ONU en rouge clair.\n",
          },
      .FileErrors = FileErrorTexts(),
      .HelpSummary =
          "Projection de la population d'un pays ou d'une région du monde, sans migrations :\n"
          "pyramide des âges animée, indicateurs et trois graphes d'évolution au choix.\n",
  };
}

ProgramProfile MakePopprint() {
  return ProgramProfile{
      .Mode = pc::GraphicsMode::Cga320x200,
      .Title =
          {
              .Foreground = 10,
              .Background = 9,
              .Subtitle = Cp437("Programme de projections démographiques"),
              .Description = {Cp437("Ce programme permet de projeter la population de n'importe"),
                              Cp437("quel pays du monde (sans migrations), en choisissant un "),
                              Cp437("objectif en termes de taux d'accroissement ou de fécondité"),
                              Cp437("(SNR), et une évolution de la mortalité.")},
          },
      .Menu =
          {
              .America = Cp437("  Amérique                   "),
              .Special = "LISTE SPECIALE        ",
              .FillerLength = 20,
          },
      .Scenario =
          {
              .ShowsSituationTitles = false,
              .NameRow = 2,
              .FertilityLabel = Cp437("Taux de fécondité (nbre d'enfants par femme) : "),
              .LifeExpectancyLabel = Cp437("Espérance de vie : "),
              .LowerStarRow = 9,
              .Previews =
                  {At(1, 11, "- DUREE DE LA PROJECTION (en années - 50 ans par défaut -) : "),
                   At(1, 14, "- MORTALITE CONSTANTE (C) OU VARIABLE (V) - C par défaut - : "),
                   At(1, 19, "- OBJECTIF FECONDITE (F) OU TAUX D'ACCROISSEMENT CONSTANT (T): "),
                   At(1, 24, "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) - P par défaut - : ")},
              .Duration =
                  At(1, 11, "- DUREE DE LA PROJECTION (en années - 50 ans par défaut -) : "),
              .Mortality =
                  At(1, 14, "- MORTALITE CONSTANTE (C) OU VARIABLE (V) - C par défaut - : "),
              .FinalLife = At(3, 15, "- ESPERANCE DE VIE FINALE ([20..99]) : "),
              .MortalityYears =
                  At(3, 16, "- DUREE DE TRANSITION (en années -25 ans par défaut-) : "),
              .Objective =
                  At(1, 19, "- OBJECTIF=FECONDITE (F) OU TAUX D'ACCROISSEMENT CONSTANT (T) : "),
              .FinalFertility =
                  At(3, 20, "- FECONDITE FINALE (SNR=nombre d'enfants par femme [0..10]): "),
              .TargetGrowth = At(3, 20, "- TAUX D'ACCROISSEMENT (en % [-2..4]): "),
              .ObjectiveYears =
                  At(3, 21, "- DUREE DE TRANSITION (en années - 20 ans par défaut -) : "),
              .Pyramid =
                  At(1, 24, "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) - P par défaut - : "),
              .EmptyReal = EmptyAnswer::IsRefused,
              .AsksConfirmation = false,
          },
      .Run =
          {
              .MiddleColour = 1,
              .OtherColour = 14,
              .PanelForeground = 10,
              .YearForeground = 10,
              .RunWindowRight = 80,
              .RunWindowBottom = 6,
              .LineRight = 40,
              .InterruptText = Cp437("APPUYEZ SUR UNE TOUCHE POUR INTERROMPRE"),
              .InterruptColumn = 1,
              .CountryLabel = Cp437(" Pays : "),
              .PyramidLine = PyramidNameLine::MortalityLine,
              .PyramidLabel = Cp437("   Pyramide : "),
              .ObjectiveLabel = Cp437("Objectif : "),
              .FertilityObjective = Cp437("Fécond.(SNR)="),
              .GrowthObjective = Cp437("Tx.accr.(%)="),
              .MortalityLabel = Cp437("Mortalité : "),
              .VariableMortality = Cp437("Var."),
              .ConstantMortality = Cp437("Const."),
              .ShowsMortalityDetails = false,
              .BlanksRow6 = false,
              .YearHasOwnWindow = true,
              .YearWindowTop = 23,
              .YearWindowBottom = 25,
              .YearRow = 1,
              .YearLabel = Cp437("Année : "),
              .PopulationLabel = Cp437("Population : "),
              .PopulationDivisor = 1,
              .PopulationWidth = 8,
              .PopulationDecimals = 0,
              .PanelRow = 2,
              .GrowthLabel = Cp437("Tx.acc.(%)="),
              .LifeLabel = Cp437("EV="),
              .SnrLabel = Cp437("SNR="),
              .GapAfterGrowth = Blanks(2),
              .GapAfterLife = Blanks(2),
              .Under20Label = Cp437("<20a.(%):"),
              .Over65Label = Cp437(">65a.(%):"),
              .TgfLabel = Cp437("TGF="),
              .GapAfterUnder20 = Blanks(2),
              .GapAfterOver65 = Blanks(2),
          },
      .Pyramid =
          {
              .MaleInner = 150,
              .FemaleInner = 162,
              .BaseY = 172,
              .RowHeight = 7,
              .BarsClamped = false,
              .MaleLimit = 0,
              .FemaleLimit = 0,
              .LeftEraseYoung = 4,
              .LeftEraseOld = 31,
              .RightEraseYoung = 315,
              .RightEraseOld = 289,
              .YoungMenWidth = 400,
              .MiddleMenWidth = 288,
              .Frame = {.Left = 3, .Top = 45, .Right = 316, .Bottom = 172},
              .FrameLineWidth = 1,
              .Title = "",
              .TitleAt = {.X = 0, .Y = 0},
              .MenBox = {.X = 10, .Y = 50},
              .WomenBox = {.X = 290, .Y = 50},
              .RedrawsFrameAfterBars = true,
              .FrameColour = 15,
          },
      .Pause =
          {
              .Blanking = InterruptLineBlanking::AfterTheKey,
              .WindowBottom = 6,
              .BlankWidth = 80,
              .Continue = At(10, 1, "on continue (O/N) ? "),
              .Overlay = At(1, 1, "pyr. init. en surimpression (O/N) : "),
              .ScreenCopy = At(10, 1, "copie d'écran (O/N) : "),
              .Modify = At(1, 1, "on modifie les paramètres (O/N) : "),
              .End = At(10, 1, "on termine (O/N) : "),
              .AsksScreenCopy = true,
              .MenuRows = 5,
              .CrisisPrompts = {Cp437("- DIMIN.POPUL.MASCUL.20-39ANS(%) :"),
                                Cp437("- DIMIN. AUTRES GROUPES (%) :"),
                                Cp437("CRISE DE NATALITE:DIMIN.NATALITE (%):")},
              .CrisisEmpty = EmptyAnswer::ReadsAsZero,
              .BlanksAfterCrisisAcceptance = false,
              .PyramidFieldColumn = ErrorMarkColumn,
              .PyramidErrorColumn = 1,
          },
      .End =
          {
              .WindowBottom = 5,
              .BlankWidth = 80,
              .Overlay = At(1, 1, "pyr. init. en surimpression (O/N) ? "),
              .MoreDuration = At(5, 1, "durée supplémentaire (O/N) ? "),
              .MoreDurationValue = At(5, 1, "durée supplémentaire : "),
              .Print = At(5, 1, "impression des résultats (O/N) ? "),
              .Another = At(5, 1, "une autre projection (O/N) ? "),
              .AfterRun = AfterRunQuestion::PrintReport,
              .PrintFailure = PrintFailureTexts(),
          },
      .Loop =
          {
              .ChoosesGraphs = false,
              .ClearsBeforeScenario = false,
              .PlotsEvolutionGraphs = false,
              .WaitsAfterEachPeriod = false,
              .CountsProjections = false,
          },
      .Report =
          {
              .TopLine = "",
              .CountryLabel = "pays : ",
              .ObjectiveYearsWord = "ANNEES.",
              .MortalityIndent = 10,
              .MortalityYearsWord = "ANNEES.",
              .LinesBeforePeriod = {std::string(80, '-'), "", ""},
              .PeriodRuleLength = 28,
              .ColumnHeading = "AGE          HOMMES              FEMMES",
              .LastAgeLabel = "85 et +",
              .PadsOneDigitAgeLabels = false,
              .TotalLabel = " TOTAL : " + Blanks(11),
              .TotalGap = 10,
              .PopulationLabel = "POPULATION TOTALE :",
              .DeathRateLabel = "TX BRUT MORTALITE : ",
              .BirthRateLabel = "TX BRUT NATALITE : ",
              .GrowthRateLabel = "TX D'ACCROISSEMENT : ",
              .GeneralFertilityLabel = "TX GLOBAL DE FECONDITE : ",
              .GrowthRateWidth = 3,
              .GrowthRateDecimals = 1,
              .FileUse = ReportFileUse::RewrittenEachBlock,
          },
      // Four colours: the UN outline is told apart by its dotted trace, in the
      // frame's colour, which neither the bars nor the initial outline use.
      .Reference =
          {
              .OutlineColour = 15,
              .Trace = OutlineTrace::Dotted,
              .LineRow = 2,
              .LineColour = 15,
              .YearLabel = "ONU ",
              .TotalLabel = " : ",
              .TotalDivisor = 1,
              .TotalWidth = 8,
              .TotalDecimals = 0,
              .Unit = "",
              .GapLabel = "  proj./ONU ",
              .GapDecimals = 1,
              .CurveColour = 15,
              .HelpLook = "en pointillé",
              .HelpGraph = "",
          },
      .FileErrors = FileErrorTexts(),
      .HelpSummary =
          "Projection de la population d'un pays ou d'une région du monde, sans migrations :\n"
          "pyramide des âges animée et indicateurs ; le rapport garde la dernière période.\n",
  };
}

}  // namespace

const ProgramProfile& ProfileOf(Program program) {
  static const ProgramProfile popgraph = MakePopgraph();
  static const ProgramProfile popprint = MakePopprint();
  switch (program) {
    case Program::Popgraph:
      return popgraph;
    case Program::Popprint:
      return popprint;
  }
  return popgraph;
}

}  // namespace pop
