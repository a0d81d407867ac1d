// The texts, cells and colours of the two programs.

#include "common/cp437.h"
#include "main/session.h"

namespace pop {

const char* const CreditLine = "Projection sans migrations";

namespace {

Prompt At(int column, int row, const char* utf8) {
  return Prompt{column, row, Cp437(utf8)};
}

FlowTable MakePopgraph() {
  FlowTable t;
  t.Which = Program::Popgraph;
  t.Mode = pc::GraphicsMode::Vga640x480;

  t.TitleForeground = 14;
  t.TitleBackground = 10;
  t.Subtitle = Cp437("Programme de projections démographiques ");
  t.Description = {Cp437("Ce programme permet de projeter la population de n'importe quel"),
                   Cp437("pays du monde (sans migrations), en choisissant un objectif en"),
                   Cp437("termes de taux d'accroissement ou de fécondité (SNR), et une"),
                   Cp437("évolution de la mortalité.")};

  t.HasSituationTitles = true;
  t.NameRow = 3;
  t.FertilityLabel = Cp437("Taux de fécondité (nbre enfants par femme) : ");
  t.LifeExpectancyLabel = Cp437("Espérance de vie (années): ");
  t.LowerStarRow = 8;
  t.Previews = {At(1, 11, "- DUREE DE LA PROJECTION (en années, valeur par défaut: 50 ans) : "),
                At(1, 13, "- MORTALITE CONSTANTE (C) OU VARIABLE (V) (C par défaut) : "),
                At(1, 17, "- OBJECTIF FECONDITE (F) OU TAUX D'ACCROISSEM. CONSTANT (T) : "),
                At(1, 21, "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) (P par défaut) : ")};
  t.DurationPrompt =
      At(1, 11, "- DUREE DE LA PROJECTION (en années, valeur par défaut: 50 ans) : ");
  t.MortalityPrompt = At(1, 13, "- MORTALITE CONSTANTE (C) OU VARIABLE (V) (C par défaut) : ");
  t.FinalLifePrompt = At(3, 14, "- ESPERANCE DE VIE FINALE (entre 20 et 99, par défaut:70.5) : ");
  t.MortalityYearsPrompt = At(3, 15, "- DUREE DE TRANSITION (en années, par défaut : 25 ans) : ");
  t.ObjectivePrompt = At(1, 17, "- OBJECTIF=FECONDITE (F) OU TAUX D'ACCROISSEM. CONSTANT (T): ");
  t.FinalFertilityPrompt =
      At(3, 18, "- FECONDITE FINALE (nb d'enfants par femme, de 0 à 10, déf.:2.1): ");
  t.TargetGrowthPrompt = At(3, 18, "- TAUX D'ACCROISSEMENT (en %, de -2 à 4, par défaut: 1.5) : ");
  t.ObjectiveYearsPrompt =
      At(3, 19, "- DUREE DE TRANSITION (en années, mini=5, 20 ans par défaut ) : ");
  t.PyramidPrompt = At(1, 21, "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) (P par défaut) : ");
  t.RealAnswersRequired = false;
  t.AsksConfirmation = true;

  t.MiddleColour = 9;
  t.OtherColour = 14;
  t.PanelForeground = 15;
  t.YearForeground = 15;
  t.RunWindowRight = 60;
  t.RunWindowBottom = 12;
  t.LineRight = 60;
  t.InterruptText = Cp437("APPUYEZ SUR UNE TOUCHE POUR INTERROMPRE...");
  t.InterruptColumn = 5;
  t.CountryLabel = Cp437("PAYS : ");
  t.PyramidOnCountryLine = true;
  t.PyramidLabelOnCountryLine = Cp437("      PYR=");
  t.ObjectiveLabel = Cp437("OBJECTIF : ");
  t.FertilityObjective = Cp437("FECOND.(SNR)=");
  t.GrowthObjective = Cp437("TX.ACCR.(%)=");
  t.MortalityLabel = "";
  t.VariableMortality = Cp437("MORTALITE VARIABLE. Espérance de vie : ");
  t.ConstantMortality = Cp437("MORTALITE CONSTANTE");
  t.MortalityDetails = true;
  t.PyramidLabelOnMortalityLine = "";
  t.HasBlankRow6 = true;
  t.YearWindowTop = 1;
  t.YearWindowBottom = 12;
  t.YearRow = 7;
  t.YearLabel = Cp437("ANNEE : ");
  t.PopulationLabel = Cp437("    POPULATION (millions):");
  t.PopulationDivisor = 1000;
  t.PopulationWidth = 10;
  t.PopulationDecimals = 3;
  t.PanelRow = 8;
  t.GrowthLabel = Cp437("TX.ACCR.(%)=");
  t.GapAfterGrowth = std::string(9, ' ');
  t.LifeLabel = Cp437("Esp.Vie=");
  t.GapAfterLife = std::string(11, ' ');
  t.SnrLabel = Cp437("SNR=");
  t.Under20Label = Cp437("<20ans(%):");
  t.GapAfterUnder20 = std::string(10, ' ');
  t.Over65Label = Cp437(">65ans(%):");
  t.GapAfterOver65 = std::string(10, ' ');
  t.TgfLabel = Cp437("TGF=");
  t.HasGraphs = true;

  t.PauseWindowBottom = 12;
  t.PauseBlankWidth = 60;
  t.ContinuePrompt = At(10, 1, "On continue ? (O/N) ");
  t.PauseOverlayPrompt = At(5, 1, "Pyr. init. en surimpression ? (O/N) : ");
  t.AsksScreenCopy = false;
  t.ModifyPrompt = At(5, 1, "On modifie les paramètres ? (O/N) :");
  t.EndPrompt = At(10, 1, "On termine ? (O/N) :");
  t.MenuRows = 9;
  t.CrisisPrompts = {Cp437("- DIMIN.POPUL.MASCUL.20-39ANS(%) : "),
                     Cp437("- DIMIN. AUTRES GROUPES (%) : "),
                     Cp437("CRISE DE NATALITE : DIMIN. NATALITE (%) : ")};
  t.BlanksAfterCrisisAcceptance = true;
  t.PyramidFieldColumn = 1;
  t.PyramidErrorColumn = 70;

  t.EndWindowBottom = 12;
  t.EndBlankWidth = 60;
  t.EndOverlayPrompt = At(5, 1, "Pyr. init. en surimpression ? (O/N) ");
  t.MoreDurationPrompt = At(5, 1, "Durée supplémentaire ? (O/N) ");
  t.MoreDurationValuePrompt = At(5, 1, "Durée supplémentaire : ");
  t.AnotherPrompt = At(5, 1, "Une autre projection ? (O/N)   ");
  t.HasSpeedPrompt = true;

  t.ReferenceOutlineColour = 12;  // LightRed: nothing else on the chart is drawn in it
  t.ReferenceOutlineTrace = OutlineTrace::Solid;
  t.ReferenceLineRow = 2;
  t.ReferenceLineColour = 12;
  t.ReferenceYearLabel = "ONU ";
  t.ReferenceTotalLabel = " :";
  t.ReferenceTotalDivisor = 1000;
  t.ReferenceTotalWidth = 10;
  t.ReferenceTotalDecimals = 3;
  t.ReferenceUnit = " millions";
  t.ReferenceGapLabel = "   PROJ./ONU : ";
  t.ReferenceGapDecimals = 2;
  t.ReferenceCurveColour = 12;

  t.HelpSummary =
      "Projection de la population d'un pays ou d'une région du monde, sans migrations :\n"
      "pyramide des âges animée, indicateurs et trois graphes d'évolution au choix.\n";
  t.HelpOutlineLook = "en rouge clair";
  t.HelpOnuGraph =
      "                 Le graphe de la population totale, s'il est choisi, montre\n"
      "                 aussi le total ONU en rouge clair.\n";
  return t;
}

FlowTable MakePopprint() {
  FlowTable t;
  t.Which = Program::Popprint;
  t.Mode = pc::GraphicsMode::Cga320x200;

  t.TitleForeground = 10;
  t.TitleBackground = 9;
  t.Subtitle = Cp437("Programme de projections démographiques");
  t.Description = {Cp437("Ce programme permet de projeter la population de n'importe"),
                   Cp437("quel pays du monde (sans migrations), en choisissant un "),
                   Cp437("objectif en termes de taux d'accroissement ou de fécondité"),
                   Cp437("(SNR), et une évolution de la mortalité.")};

  t.HasSituationTitles = false;
  t.NameRow = 2;
  t.FertilityLabel = Cp437("Taux de fécondité (nbre d'enfants par femme) : ");
  t.LifeExpectancyLabel = Cp437("Espérance de vie : ");
  t.LowerStarRow = 9;
  t.Previews = {At(1, 11, "- DUREE DE LA PROJECTION (en années - 50 ans par défaut -) : "),
                At(1, 14, "- MORTALITE CONSTANTE (C) OU VARIABLE (V) - C par défaut - : "),
                At(1, 19, "- OBJECTIF FECONDITE (F) OU TAUX D'ACCROISSEMENT CONSTANT (T): "),
                At(1, 24, "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) - P par défaut - : ")};
  t.DurationPrompt = At(1, 11, "- DUREE DE LA PROJECTION (en années - 50 ans par défaut -) : ");
  t.MortalityPrompt = At(1, 14, "- MORTALITE CONSTANTE (C) OU VARIABLE (V) - C par défaut - : ");
  t.FinalLifePrompt = At(3, 15, "- ESPERANCE DE VIE FINALE ([20..99]) : ");
  t.MortalityYearsPrompt = At(3, 16, "- DUREE DE TRANSITION (en années -25 ans par défaut-) : ");
  t.ObjectivePrompt = At(1, 19, "- OBJECTIF=FECONDITE (F) OU TAUX D'ACCROISSEMENT CONSTANT (T) : ");
  t.FinalFertilityPrompt =
      At(3, 20, "- FECONDITE FINALE (SNR=nombre d'enfants par femme [0..10]): ");
  t.TargetGrowthPrompt = At(3, 20, "- TAUX D'ACCROISSEMENT (en % [-2..4]): ");
  t.ObjectiveYearsPrompt = At(3, 21, "- DUREE DE TRANSITION (en années - 20 ans par défaut -) : ");
  t.PyramidPrompt = At(1, 24, "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) - P par défaut - : ");
  t.RealAnswersRequired = true;
  t.AsksConfirmation = false;

  t.MiddleColour = 1;
  t.OtherColour = 14;
  t.PanelForeground = 10;
  t.YearForeground = 10;
  t.RunWindowRight = 80;
  t.RunWindowBottom = 6;
  t.LineRight = 40;
  t.InterruptText = Cp437("APPUYEZ SUR UNE TOUCHE POUR INTERROMPRE");
  t.InterruptColumn = 1;
  t.CountryLabel = Cp437(" Pays : ");
  t.PyramidOnCountryLine = false;
  t.ObjectiveLabel = Cp437("Objectif : ");
  t.FertilityObjective = Cp437("Fécond.(SNR)=");
  t.GrowthObjective = Cp437("Tx.accr.(%)=");
  t.MortalityLabel = Cp437("Mortalité : ");
  t.VariableMortality = Cp437("Var.");
  t.ConstantMortality = Cp437("Const.");
  t.MortalityDetails = false;
  t.PyramidLabelOnMortalityLine = Cp437("   Pyramide : ");
  t.HasBlankRow6 = false;
  t.YearWindowTop = 23;
  t.YearWindowBottom = 25;
  t.YearRow = 1;
  t.YearLabel = Cp437("Année : ");
  t.PopulationLabel = Cp437("Population : ");
  t.PopulationDivisor = 1;
  t.PopulationWidth = 8;
  t.PopulationDecimals = 0;
  t.PanelRow = 2;
  t.GrowthLabel = Cp437("Tx.acc.(%)=");
  t.GapAfterGrowth = "  ";
  t.LifeLabel = Cp437("EV=");
  t.GapAfterLife = "  ";
  t.SnrLabel = Cp437("SNR=");
  t.Under20Label = Cp437("<20a.(%):");
  t.GapAfterUnder20 = "  ";
  t.Over65Label = Cp437(">65a.(%):");
  t.GapAfterOver65 = "  ";
  t.TgfLabel = Cp437("TGF=");
  t.HasGraphs = false;

  t.PauseWindowBottom = 6;
  t.PauseBlankWidth = 80;
  t.ContinuePrompt = At(10, 1, "on continue (O/N) ? ");
  t.PauseOverlayPrompt = At(1, 1, "pyr. init. en surimpression (O/N) : ");
  t.AsksScreenCopy = true;
  t.ScreenCopyPrompt = At(10, 1, "copie d'écran (O/N) : ");
  t.ModifyPrompt = At(1, 1, "on modifie les paramètres (O/N) : ");
  t.EndPrompt = At(10, 1, "on termine (O/N) : ");
  t.MenuRows = 5;
  t.CrisisPrompts = {Cp437("- DIMIN.POPUL.MASCUL.20-39ANS(%) :"),
                     Cp437("- DIMIN. AUTRES GROUPES (%) :"),
                     Cp437("CRISE DE NATALITE:DIMIN.NATALITE (%):")};
  t.BlanksAfterCrisisAcceptance = false;
  t.PyramidFieldColumn = 70;
  t.PyramidErrorColumn = 1;

  t.EndWindowBottom = 5;
  t.EndBlankWidth = 80;
  t.EndOverlayPrompt = At(1, 1, "pyr. init. en surimpression (O/N) ? ");
  t.MoreDurationPrompt = At(5, 1, "durée supplémentaire (O/N) ? ");
  t.MoreDurationValuePrompt = At(5, 1, "durée supplémentaire : ");
  t.PrintPrompt = At(5, 1, "impression des résultats (O/N) ? ");
  t.AnotherPrompt = At(5, 1, "une autre projection (O/N) ? ");
  t.HasSpeedPrompt = false;

  // Four colours: the UN outline is told apart by its dotted trace, in the
  // frame's colour, which neither the bars nor the initial outline use.
  t.ReferenceOutlineColour = 15;
  t.ReferenceOutlineTrace = OutlineTrace::Dotted;
  t.ReferenceLineRow = 2;
  t.ReferenceLineColour = 15;
  t.ReferenceYearLabel = "ONU ";
  t.ReferenceTotalLabel = " : ";
  t.ReferenceTotalDivisor = 1;
  t.ReferenceTotalWidth = 8;
  t.ReferenceTotalDecimals = 0;
  t.ReferenceUnit = "";
  t.ReferenceGapLabel = Cp437("  proj./ONU ");
  t.ReferenceGapDecimals = 1;

  t.HelpSummary =
      "Projection de la population d'un pays ou d'une région du monde, sans migrations :\n"
      "pyramide des âges animée et indicateurs ; le rapport garde la dernière période.\n";
  t.HelpOutlineLook = "en pointillé";
  return t;
}

}  // namespace

const FlowTable& TableFor(Program program) {
  static const FlowTable popgraph = MakePopgraph();
  static const FlowTable popprint = MakePopprint();
  return program == Program::Popgraph ? popgraph : popprint;
}

}  // namespace pop
