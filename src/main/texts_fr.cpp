// The French texts of both programs.

#include "common/file_names.h"
#include "main/texts.h"

// Every text of the table is given below: one left out is an error.
#pragma GCC diagnostic error "-Wmissing-field-initializers"

namespace pop {

// Supplies the French specialisation of TableOf: a call does no work beyond handing back a
// reference to one constant table fixed at compile time. The Popgraph and Popprint sections hold
// the same set of fields with different wording and spacing, one section for each program, while
// the sections after them are given once. Prompts and answer keys are tied across sections: a
// question shows its letters in brackets, and Letters holds the characters that stand for those
// answers, so the two must change together. Many entries are fragments with their own spaces and
// punctuation, meant to be joined to values or to other entries.
template <>
const LanguageTexts& TableOf<Language::French>() {
  // Designated initialisers must follow the order in which the fields are declared, so a new text
  // goes at its declared place, and an empty string still counts as given. Being constexpr, the
  // table needs CatalogueOf to be computable at compile time. A letter has meaning only within its
  // question: O is both Yes and Un, C both Constant and Crisis, P both Proportional and Shape.
  // Keep the numbers in braces when rewording: with 22 and 21, FieldCount reads "22 champs
  // attendus, 21 lus". OnuStart ends with an open bracket that OnuEnd closes. Reasons is not
  // sorted by code: 203 stands before 106.
  static constexpr LanguageTexts texts{
      .Popgraph =
          {
              .Title =
                  {
                      .Subtitle = "Programme de projections démographiques ",
                      .Description =
                          {"Ce programme permet de projeter la population de n'importe quel",
                           "pays du monde (sans migrations), en choisissant un objectif en",
                           "termes de taux d'accroissement ou de fécondité (SNR), et une",
                           "évolution de la mortalité."},
                  },
              .Menu =
                  {
                      .America = "  Amérique                    ",
                      .Special = " LISTE SPECIALE              ",
                  },
              .Scenario =
                  {
                      .FertilityLabel = "Taux de fécondité (nbre enfants par femme) : ",
                      .LifeExpectancyLabel = "Espérance de vie (années): ",
                      .Previews =
                          {"- DUREE DE LA PROJECTION (en années, valeur par défaut: 50 ans) : ",
                           "- MORTALITE CONSTANTE (C) OU VARIABLE (V) (C par défaut) : ",
                           "- OBJECTIF FECONDITE (F) OU TAUX D'ACCROISSEM. CONSTANT (T) : ",
                           "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) (P par défaut) : "},
                      .Duration =
                          "- DUREE DE LA PROJECTION (en années, valeur par défaut: 50 ans) : ",
                      .Mortality = "- MORTALITE CONSTANTE (C) OU VARIABLE (V) (C par défaut) : ",
                      .FinalLife = "- ESPERANCE DE VIE FINALE (entre 20 et 99, par défaut:70.5) : ",
                      .MortalityYears = "- DUREE DE TRANSITION (en années, par défaut : 25 ans) : ",
                      .Objective = "- OBJECTIF=FECONDITE (F) OU TAUX D'ACCROISSEM. CONSTANT (T): ",
                      .FinalFertility =
                          "- FECONDITE FINALE (nb d'enfants par femme, de 0 à 10, déf.:2.1): ",
                      .TargetGrowth =
                          "- TAUX D'ACCROISSEMENT (en %, de -2 à 4, par défaut: 1.5) : ",
                      .ObjectiveYears =
                          "- DUREE DE TRANSITION (en années, mini=5, 20 ans par défaut ) : ",
                      .Pyramid = "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) (P par défaut) : ",
                      .UnMortalityPreview =
                          "- MORTALITE CONSTANTE (C), VARIABLE (V) OU ONU (O) (C par défaut) : ",
                      .UnObjectivePreview =
                          "- OBJECTIF FECONDITE (F), TAUX D'ACCR. CONSTANT (T) OU ONU (O) : ",
                      .MigrationPreview =
                          "- MIGRATIONS : AUCUNE (N) OU CELLES DE L'ONU (O) (N par défaut) : ",
                      .UnMortality =
                          "- MORTALITE CONSTANTE (C), VARIABLE (V) OU ONU (O) (C par défaut) : ",
                      .UnObjective =
                          "- OBJECTIF=FECONDITE (F), TAUX D'ACCR. CONSTANT (T) OU ONU (O) : ",
                      .Migration =
                          "- MIGRATIONS : AUCUNE (N) OU CELLES DE L'ONU (O) (N par défaut) : ",
                  },
              .Run =
                  {
                      .Interrupt = "APPUYEZ SUR UNE TOUCHE POUR INTERROMPRE...",
                      .CountryLabel = "PAYS : ",
                      .PyramidLabel = "      PYR=",
                      .ObjectiveLabel = "OBJECTIF : ",
                      .FertilityObjective = "FECOND.(SNR)=",
                      .GrowthObjective = "TX.ACCR.(%)=",
                      .MortalityLabel = "",
                      .VariableMortality = "MORTALITE VARIABLE. Espérance de vie : ",
                      .ConstantMortality = "MORTALITE CONSTANTE",
                      .YearLabel = "ANNEE : ",
                      .PopulationLabel = "    POPULATION (millions):",
                      .GrowthLabel = "TX.ACCR.(%)=",
                      .LifeLabel = "Esp.Vie=",
                      .SnrLabel = "SNR=",
                      .Under20Label = "<20ans(%):",
                      .Over65Label = ">65ans(%):",
                      .TgfLabel = "TGF=",
                      .UnFertilityObjective = "FECONDITE DE L'ONU",
                      .UnMortality = "MORTALITE DE L'ONU",
                      .MigrationPopulationLabel = "",
                      .UnMigration = "MIGRATIONS DE L'ONU : SOLDE (p.1000)=",
                      .NoMigration = "SANS MIGRATIONS",
                  },
              .PyramidTitle = "PYRAMIDE DES AGES",
              .Pause =
                  {
                      .Continue = "On continue ? (O/N) ",
                      .Overlay = "Pyr. init. en surimpression ? (O/N) : ",
                      .ScreenCopy = "",
                      .Modify = "On modifie les paramètres ? (O/N) :",
                      .End = "On termine ? (O/N) :",
                      .CrisisPrompts = {"- DIMIN.POPUL.MASCUL.20-39ANS(%) : ",
                                        "- DIMIN. AUTRES GROUPES (%) : ",
                                        "CRISE DE NATALITE : DIMIN. NATALITE (%) : "},
                  },
              .End =
                  {
                      .Overlay = "Pyr. init. en surimpression ? (O/N) ",
                      .MoreDuration = "Durée supplémentaire ? (O/N) ",
                      .MoreDurationValue = "Durée supplémentaire : ",
                      .Print = "",
                      .Another = "Une autre projection ? (O/N)   ",
                  },
              .Report =
                  {
                      .CountryLabel = "PAYS : ",
                      .ObjectiveYearsWord = " ANNEES",
                      .MortalityYearsWord = " ANNEES.",
                      .ColumnHeading = " AGE           HOMMES           FEMMES",
                      .LastAgeLabel = "85 &+",
                      .TotalLabel = "TOTAL :       ",
                      .PopulationLabel = "POPUL. TOTALE (milliers):",
                      .DeathRateLabel = "TX BRUT MORTALITE (p.1000): ",
                      .BirthRateLabel = "TX BRUT NATALITE  (p.1000): ",
                      .GrowthRateLabel = "TX D'ACCROISSEMENT (%): ",
                      .GeneralFertilityLabel = "TX GLOBAL DE FECONDITE (p.1000): ",
                      .MigrantsLabel = "SOLDE MIGRATOIRE (milliers):",
                      .MigrationRateLabel = "   TX MIGRATION NETTE (p.1000): ",
                  },
              .Reference =
                  {
                      .YearLabel = "ONU ",
                      .TotalLabel = " avec migr. :",  // the UN's figures include migration
                      .Unit = " M",
                      .GapLabel = "   PROJ./ONU : ",
                      .HelpLook = "en rouge clair",
                      .HelpGraph =
                          "                 Le graphe de la population totale, s'il est choisi, "
                          "montre\n"
                          "                 aussi le total ONU en rouge clair.\n",
                      .HeldLabel = "ONU : hypothèses de ",
                      .HeldEnd = " maintenues",
                  },
              .HelpSummary = "Projection de la population d'un pays ou d'une région du monde, "
                             "sans migrations :\n"
                             "pyramide des âges animée, indicateurs et trois graphes d'évolution "
                             "au choix.\n",
          },
      .Popprint =
          {
              .Title =
                  {
                      .Subtitle = "Programme de projections démographiques",
                      .Description = {"Ce programme permet de projeter la population de n'importe",
                                      "quel pays du monde (sans migrations), en choisissant un ",
                                      "objectif en termes de taux d'accroissement ou de fécondité",
                                      "(SNR), et une évolution de la mortalité."},
                  },
              .Menu =
                  {
                      .America = "  Amérique                   ",
                      .Special = "LISTE SPECIALE        ",
                  },
              .Scenario =
                  {
                      .FertilityLabel = "Taux de fécondité (nbre d'enfants par femme) : ",
                      .LifeExpectancyLabel = "Espérance de vie : ",
                      .Previews =
                          {"- DUREE DE LA PROJECTION (en années - 50 ans par défaut -) : ",
                           "- MORTALITE CONSTANTE (C) OU VARIABLE (V) - C par défaut - : ",
                           "- OBJECTIF FECONDITE (F) OU TAUX D'ACCROISSEMENT CONSTANT (T): ",
                           "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) - P par défaut - : "},
                      .Duration = "- DUREE DE LA PROJECTION (en années - 50 ans par défaut -) : ",
                      .Mortality = "- MORTALITE CONSTANTE (C) OU VARIABLE (V) - C par défaut - : ",
                      .FinalLife = "- ESPERANCE DE VIE FINALE ([20..99]) : ",
                      .MortalityYears = "- DUREE DE TRANSITION (en années -25 ans par défaut-) : ",
                      .Objective =
                          "- OBJECTIF=FECONDITE (F) OU TAUX D'ACCROISSEMENT CONSTANT (T) : ",
                      .FinalFertility =
                          "- FECONDITE FINALE (SNR=nombre d'enfants par femme [0..10]): ",
                      .TargetGrowth = "- TAUX D'ACCROISSEMENT (en % [-2..4]): ",
                      .ObjectiveYears =
                          "- DUREE DE TRANSITION (en années - 20 ans par défaut -) : ",
                      .Pyramid = "- PYRAMIDE REELLE (R) OU PROPORTIONNELLE (P) - P par défaut - : ",
                      .UnMortalityPreview =
                          "- MORTALITE CONSTANTE (C), VARIABLE (V) OU ONU (O) -C par défaut- : ",
                      .UnObjectivePreview =
                          "- OBJECTIF FECONDITE (F), TAUX D'ACCR. CONSTANT (T) OU ONU (O): ",
                      .MigrationPreview =
                          "- MIGRATIONS : AUCUNE (N) OU CELLES DE L'ONU (O) - N par défaut - : ",
                      .UnMortality =
                          "- MORTALITE CONSTANTE (C), VARIABLE (V) OU ONU (O) -C par défaut- : ",
                      .UnObjective =
                          "- OBJECTIF=FECONDITE (F), TAUX D'ACCR. CONSTANT (T) OU ONU (O) : ",
                      .Migration =
                          "- MIGRATIONS : AUCUNE (N) OU CELLES DE L'ONU (O) - N par défaut - : ",
                  },
              .Run =
                  {
                      .Interrupt = "APPUYEZ SUR UNE TOUCHE POUR INTERROMPRE",
                      .CountryLabel = " Pays : ",
                      .PyramidLabel = "   Pyramide : ",
                      .ObjectiveLabel = "Objectif : ",
                      .FertilityObjective = "Fécond.(SNR)=",
                      .GrowthObjective = "Tx.accr.(%)=",
                      .MortalityLabel = "Mortalité : ",
                      .VariableMortality = "Var.",
                      .ConstantMortality = "Const.",
                      .YearLabel = "Année : ",
                      .PopulationLabel = "Population : ",
                      .GrowthLabel = "Tx.acc.(%)=",
                      .LifeLabel = "EV=",
                      .SnrLabel = "SNR=",
                      .Under20Label = "<20a.(%):",
                      .Over65Label = ">65a.(%):",
                      .TgfLabel = "TGF=",
                      .UnFertilityObjective = "Fécondité de l'ONU",
                      .UnMortality = "ONU",
                      .MigrationPopulationLabel = " Pop. : ",
                      .UnMigration = "Migr.=",
                      .NoMigration = "Sans migr.",
                  },
              .PyramidTitle = "",
              .Pause =
                  {
                      .Continue = "on continue (O/N) ? ",
                      .Overlay = "pyr. init. en surimpression (O/N) : ",
                      .ScreenCopy = "copie d'écran (O/N) : ",
                      .Modify = "on modifie les paramètres (O/N) : ",
                      .End = "on termine (O/N) : ",
                      .CrisisPrompts = {"- DIMIN.POPUL.MASCUL.20-39ANS(%) :",
                                        "- DIMIN. AUTRES GROUPES (%) :",
                                        "CRISE DE NATALITE:DIMIN.NATALITE (%):"},
                  },
              .End =
                  {
                      .Overlay = "pyr. init. en surimpression (O/N) ? ",
                      .MoreDuration = "durée supplémentaire (O/N) ? ",
                      .MoreDurationValue = "durée supplémentaire : ",
                      .Print = "impression des résultats (O/N) ? ",
                      .Another = "une autre projection (O/N) ? ",
                  },
              .Report =
                  {
                      .CountryLabel = "pays : ",
                      .ObjectiveYearsWord = "ANNEES.",
                      .MortalityYearsWord = "ANNEES.",
                      .ColumnHeading = "AGE          HOMMES              FEMMES",
                      .LastAgeLabel = "85 et +",
                      .TotalLabel = " TOTAL :            ",
                      .PopulationLabel = "POPULATION TOTALE :",
                      .DeathRateLabel = "TX BRUT MORTALITE : ",
                      .BirthRateLabel = "TX BRUT NATALITE : ",
                      .GrowthRateLabel = "TX D'ACCROISSEMENT : ",
                      .GeneralFertilityLabel = "TX GLOBAL DE FECONDITE : ",
                      .MigrantsLabel = "SOLDE MIGRATOIRE :",
                      .MigrationRateLabel = "   TX MIGRATION NETTE : ",
                  },
              .Reference =
                  {
                      .YearLabel = "ONU ",
                      .TotalLabel = " : ",
                      .Unit = "",
                      .GapLabel = "  proj./ONU ",
                      .HelpLook = "en pointillé",
                      .HelpGraph = "",
                      .HeldLabel = "ONU : hypothèses de ",
                      .HeldEnd = " maintenues",
                  },
              .HelpSummary = "Projection de la population d'un pays ou d'une région du monde, "
                             "sans migrations :\n"
                             "pyramide des âges animée et indicateurs ; le rapport garde la "
                             "dernière période.\n",
          },
      .Letters =
          {
              .Yes = 'O',
              .No = 'N',
              .Constant = 'C',
              .Variable = 'V',
              .Fertility = 'F',
              .Growth = 'T',
              .Un = 'O',
              .NoMigration = 'N',
              .Real = 'R',
              .Proportional = 'P',
              .Crisis = 'C',
              .Duration = 'D',
              .Shape = 'P',
              .Faster = 'A',
              .Slower = 'R',
          },
      .Catalogue = files::CatalogueOf(Language::French),
      .Countries = CountryOrder::Catalogue,
      .Kit =
          {
              .ErrorMark = "ERREUR",
              .PressAnyKey = " Appuyez sur une touche pour continuer ... ",
          },
      .Title =
          {
              .Credit = "Projection sans migrations",
              .OptionsChoice = "CHOIX DES OPTIONS",
          },
      .Menus =
          {
              .PlacesTitle = {.Column = 31, .Text = "PAYS PROPOSES"},
              .PlacesSubtitle = {.Column = 17,
                                 .Text = "sélectionnez un pays ou une région puis validez"},
              .GraphsTitle = {.Column = 28, .Text = "GRAPHIQUES PROPOSES"},
              .GraphsSubtitle = {.Column = 20, .Text = "sélectionnez successivement 3 variables"},
              .MenuEnd = "  FIN........................",
              .SingleColumnEnd = "  FIN......................",
              .DoubleColumnEnd = "  FIN...................",
          },
      .Graphs =
          {
              .Intro = {"EN PLUS DE LA PYRAMIDE DES AGES, CE PROGRAMME PERMET DE VOIR",
                        "L'EVOLUTION DE CERTAINES VARIABLES.",
                        "Par défaut, vous verrez l'évolution de :"},
              .OrderRule = {"", ""},
              .OtherChoices = "Autres choix (O/N) ? ",
              .Labels = {"Espérance de vie     ", "Fécondité            ", "Taux d'accroissement",
                         "Population totale    ", "Proportion >65 ans   "},
              .Titles = {"ESPERANCE DE VIE", "FECONDITE", "TAUX D'ACCROISSEM.", "POPULATION TOTALE",
                         "PROPORTION >65ans"},
          },
      .Chart = {.MenLetter = 'H', .WomenLetter = 'F'},
      .Start =
          {
              .Go = " ******  O.K. ON Y VA ... ****** ",
              .HowToInterrupt = " POUR INTERROMPRE,FRAPPER SUR UNE TOUCHE ",
          },
      .Scenario =
          {
              .SituationTitle = "SITUATION INITIALE :",
              .ObjectivesTitle = "CHOIX DES OBJECTIFS :",
              .TotalPopulationLabel = "Population totale (en milliers) : ",
              .GrowthRateLabel = "Taux d'accroissement (%): ",
              .Confirmation = "ETES-VOUS SATISFAIT(E) DE VOS CHOIX (0/N) ?",
          },
      .Run =
          {
              .In = " en ",
              .Years = " ans ",
              .YearsAtEnd = " ans",
              .RealPyramid = "Réelle",
              .ProportionalPyramid = "Propor.",
          },
      .Pause =
          {
              .CrisisTitle = "CRISE DE MORTALITE ",
              .DurationTitle = "MODIF. DE LA DUREE DE PROJECTION",
              .NewDuration = "Nouvelle durée totale de project.: ",
              .PyramidTitle = "MODIFICATION DU TYPE DE LA PYRAMIDE",
              .PyramidQuestion = "Pyr. réelle (R) ou proport. (P) : ",
              .Options = {"OPTION : - CRISE DEMOGRAPHIQUE (C) ",
                          "         - MODIF. DUREE PROJECTION (D) ",
                          "         - MODIF. TYPE PYRAMIDE (P) "},
              .YourChoice = "Votre choix : ",
          },
      .End =
          {
              .SpeedQuestion = "Modifier vitesse exécution ? (O/N):",
              .FasterOrSlower = "Accélérer(A) ou Ralentir(R) ? ",
          },
      .Report =
          {
              .OptionsLabel = "OPTIONS : ",
              .FertilityObjective = "SNR",
              .GrowthObjective = "TX ACC.",
              .ConstantAfter = " CONSTANT APRES ",
              .MortalityLabel = "MORTALITE ",
              .VariableMortality = "VAR. CONSTANTE APRES ",
              .ConstantMortality = "CSTE",
              .PeriodLabel = "PERIODE :",
              .Under20Label = "% < 20 ans : ",
              .Over65Label = "% > 65 ans : ",
              .MaleLifeLabel = "ESP. VIE M : ",
              .FemaleLifeLabel = "ESP. VIE F : ",
              .FertilitySumLabel = "SOMME DES NAISSANCES REDUITES : ",
              .UnFertility = "FECONDITE DE L'ONU",
              .UnMortality = "MORTALITE DE L'ONU",
              .UnAssumptionsLabel = "HYPOTHESES ONU : ",
              .UnFertilityName = "FECONDITE",
              .UnMortalityName = "MORTALITE",
              .UnMigrationName = "MIGRATIONS",
              .UnHeldBefore = " (CELLES DE ",
              .UnHeldAfter = ")",
          },
      .Help =
          {
              .Usage = "Usage : ",
              .Synopsis = " [--onu] [--csv FICHIER] [--base 1990|2020] [--langue fr|en] "
                          "[--help]\n\n",
              .Files = "\nLes fichiers de données (codonufr.dat, poponu90.dat, mlt100.f, mlt100.m) "
                       "sont lus\n"
                       "dans le répertoire courant (avec --base 2020, dans son sous-répertoire "
                       "2020), où\n"
                       "le rapport fichout.dat est écrit.\n\n",
              .OptionsTitle = "Options :\n",
              .OnuStart =
                  "  --onu          compare chaque période avec la pyramide des Nations unies "
                  "de la\n"
                  "                 même année (WPP 2024 : estimations jusqu'en 2020, variante\n"
                  "                 moyenne ensuite, jusqu'en 2100), lue dans popref.csv : "
                  "contour\n"
                  "                 de la pyramide ONU sur les barres (",
              .OnuEnd = "), et la\n"
                        "                 ligne du total ONU avec l'écart de la projection en "
                        "pour cent\n"
                        "                 (positif quand la projection dépasse l'ONU).\n",
              .Migration = "                 Les chiffres de l'ONU comprennent les "
                           "migrations ; la\n"
                           "                 projection n'en a pas (sauf celles de l'ONU, "
                           "ci-dessous) :\n"
                           "                 l'écart vient aussi de là.\n",
              .UnAnswers =
                  "                 Un scénario peut alors prendre les hypothèses de l'ONU "
                  "(WPP\n"
                  "                 2024, lues dans hyponu.csv du même répertoire) : "
                  "mortalité de\n"
                  "                 l'ONU (O, à côté de C et V), fécondité de l'ONU (O, à "
                  "côté de\n"
                  "                 F et T) et migrations de l'ONU (O ; N, aucune, par "
                  "défaut).\n"
                  "                 Une réponse O ne demande ni valeur finale ni durée de\n"
                  "                 transition. Avec les trois, la projection suit celle de "
                  "l'ONU\n"
                  "                 (l'écart de la ligne 2 reste près de 0) ; changer une "
                  "seule\n"
                  "                 réponse en montre l'effet. Après 2100, les hypothèses de "
                  "l'ONU\n"
                  "                 de 2095-2100 sont gardées.\n",
              .Csv = "  --csv FICHIER  écrit aussi chaque période dans FICHIER, une ligne par "
                     "période\n"
                     "                 et par sexe (UTF-8, virgules, point décimal, pleine "
                     "précision),\n"
                     "                 pour un tableur, R ou pandas ; avec --onu, les colonnes "
                     "de\n"
                     "                 l'ONU (pyramide, migrations) en plus.\n",
              .Xlsx =
                  "  --xlsx FICHIER écrit aussi un classeur (xlsx) de la séance dans FICHIER :\n"
                  "                 une feuille par projection, une ligne par période, la "
                  "courbe\n"
                  "                 de la population et la pyramide de la dernière période "
                  "déjà\n"
                  "                 tracées, et une feuille Scénario ; récrit entier à la "
                  "fin de\n"
                  "                 chaque projection et à la fin du programme.\n",
              .Base = "  --base ANNEE   l'année de départ des données : 1990 (par défaut) ou "
                      "2020\n"
                      "                 (les fichiers de données lus dans le sous-répertoire "
                      "2020 ;\n"
                      "                 popref.csv, le rapport et le tableau restent où ils "
                      "sont).\n",
              .Language = "  --langue fr|en la langue des écrans et du rapport : fr (français, "
                          "par défaut)\n"
                          "                 ou en (anglais).\n",
              .Help =
                  "  --help         affiche cette aide.\n\n"
                  "--csv=FICHIER, --xlsx=FICHIER, --base=ANNEE, --langue=fr|en conviennent aussi.\n"
                  "Dans la fenêtre : Alt+Entrée plein écran, Ctrl+F12 ou Impr. écran copie "
                  "d'écran.\n"
                  "Mode d'emploi : LISEZMOI.md.\n",
          },
      .CommandLine =
          {
              .Separator = " : ",
              .HelpHint = " --help donne les options",
              .CsvWithoutFile = "l'option --csv demande un nom de fichier",
              .LanguageWithoutCode = "l'option --langue demande fr ou en",
              .UnknownOption = "option inconnue : ",
              .UnknownArgument = "argument inconnu : ",
              .BaseWithoutYear = "l'option --base demande 1990 ou 2020",
              .Read = ", lu : ",
              .OwnFileAsTable = "l'option --csv ne peut pas remplacer un fichier du programme (",
              .XlsxWithoutFile = "l'option --xlsx demande un nom de fichier",
              .OwnFileAsWorkbook =
                  "l'option --xlsx ne peut pas remplacer un fichier du programme (",
              .XlsxUnsupported = "l'option --xlsx n'est pas disponible : ce programme a été "
                                 "construit sans la bibliothèque des classeurs (libxlsxwriter)",
          },
      .Workbook =
          {
              .Year = "Année",
              .Total = "Population totale (milliers)",
              .MenTotal = "Hommes (milliers)",
              .WomenTotal = "Femmes (milliers)",
              .MenGroupPrefix = "H ",
              .WomenGroupPrefix = "F ",
              .Under20 = "Moins de 20 ans",
              .Over65 = "65 ans et plus",
              .LifeExpectancy = "Espérance de vie",
              .MenLifeExpectancy0 = "Espérance de vie des hommes au départ",
              .WomenLifeExpectancy0 = "Espérance de vie des femmes au départ",
              .DeathRate = "Taux brut de mortalité (‰)",
              .BirthRate = "Taux brut de natalité (‰)",
              .GrowthRate = "Taux d'accroissement annuel",
              .Migrants = "Solde migratoire (milliers)",
              .NetMigrationRate = "Taux de migration nette (‰)",
              .GeneralFertilityRate = "Taux global de fécondité (‰)",
              .FertilitySum = "Somme des naissances réduites",
              .MortalityKind = "Mortalité",
              .FinalLifeExpectancy = "Espérance de vie finale",
              .MortalityTransition = "Transition de la mortalité (ans)",
              .ObjectiveKind = "Objectif",
              .FinalFertility = "Somme des naissances réduites finale",
              .TargetGrowthRate = "Taux d'accroissement visé",
              .ObjectiveTransition = "Transition de l'objectif (ans)",
              .MigrationKind = "Migrations",
              .PyramidKind = "Pyramide",
              .CrisisMen = "Crise : hommes de 20 à 39 ans",
              .CrisisOthers = "Crise : autres groupes",
              .CrisisBirths = "Crise : naissances",
              .UnTotal = "Population de l'ONU (milliers)",
              .UnGap = "Écart à l'ONU",
              .MortalityNames = {"constante", "variable", "ONU"},
              .ObjectiveNames = {"fécondité", "taux d'accroissement", "ONU"},
              .MigrationNames = {"aucune", "ONU"},
              .PyramidNames = {"réelle", "proportionnelle"},
              .TotalChartTitle = "Population totale",
              .YearAxis = "Année",
              .PopulationAxis = "Milliers",
              .ProjectionSeries = "Projection",
              .UnSeries = "ONU",
              .PyramidChartTitle = "Pyramide des âges en ",
              .AgeAxis = "Âge",
              .Men = "Hommes",
              .Women = "Femmes",
              .ScenarioSheet = "Scénario",
              .ScenarioItem = "Élément",
              .ScenarioValue = "Valeur",
              .ProjectionLabel = "Projection ",
              .ProgramLabel = "Programme",
              .OptionsLabel = "Options",
              .NoOption = "aucune",
              .DataLabel = "Données",
              .DataLine = "Nations unies, World Population Prospects 2024 (CC BY 3.0 IGO) : "
                          "catalogue, pyramides 1990 et 2020, tables de mortalité ajustées ; "
                          "avec --onu, pyramides (popref.csv) et hypothèses (hyponu.csv) de "
                          "l'ONU",
              .EntryLabel = "Entrée",
              .BaseYearLabel = "Année de départ",
              .DurationLabel = "Durée (ans)",
              .CrisisLabel = "Crise en ",
              .CrisisParts = " (hommes de 20 à 39 ans ; autres groupes ; naissances)",
          },
      .ReferenceFile =
          {
              .AtLine = "{1}, ligne {2} : {3}",
              .Unreadable = "{1} : fichier des pyramides de l'ONU illisible ({2}), nécessaire pour "
                            "--onu",
              .Missing = "introuvable",
              .Denied = "accès refusé",
              .CannotRead = "{1} : lecture impossible, nécessaire pour --onu",
              .Empty = "{1} : fichier vide, nécessaire pour --onu",
              .LongLine = "ligne trop longue",
              .NulCharacter = "caractère nul",
              .Header = "en-tête attendu : entry,year,source,sex,g01,...,g18",
              .EmptyLine = "ligne vide",
              .FieldCount = "{1} champs attendus, {2} lus",
              .LongField = "champ trop long",
              .Entry = "entrée hors de 1..184 : {1}",
              .Year = "année illisible : {1}",
              .YearOffGrid = "année hors de la grille de cinq ans de {1} à {2} : {3}",
              .Source = "source estimate ou projection attendue : {1}",
              .Sex = "sexe F ou M attendu : {1}",
              .SexTwice = "sexe {1} déjà lu pour l'entrée {2} en {3}",
              .Count = "groupe {1} : nombre positif attendu, lu {2}",
              .SexMissing = "sexe {1} manquant pour l'entrée {2} en {3}",
              .UnreadableAssumptions = "{1} : fichier des hypothèses de l'ONU illisible ({2}), "
                                       "nécessaire pour --onu",
              .AssumptionsHeader = "en-tête attendu : entry,year,source,tfr,e0,...,mm18",
              .Rate = "colonne {1} : nombre positif attendu, lu {2}",
              .Fraction = "colonne {1} : nombre de 0 à 1 attendu, lu {2}",
              .Number = "colonne {1} : nombre attendu, lu {2}",
              .RowTwice = "entrée {1} en {2} déjà lue",
          },
      .Window =
          {
              .Keys = "Alt+Entrée : plein écran · Ctrl+F12 : copie d'écran",
              .Saved = " enregistré",
              .AlsoSaved = "et ",
              .NoVideo = "impossible de démarrer l'affichage",
              .NoDisplay = "impossible d'ouvrir une fenêtre : aucun écran trouvé",
              .NoWindow = "impossible d'ouvrir une fenêtre",
              .NoDrawing = "impossible de dessiner dans la fenêtre",
              .NeedsDisplay = "; il faut une session graphique (un bureau ou un écran X).",
          },
      .FileErrors =
          {
              .Title = "ERREUR DE FICHIER : LE PROGRAMME S'ARRETE",
              .TitleWithoutFile = "ERREUR : LE PROGRAMME S'ARRETE",
              .FileLabel = "Fichier : ",
              .FolderLabel = "Dossier : ",
              .NameSeparator = " : ",
              .FolderOnErrorLine = " (dossier ",
              .Reasons = {{
                  {.Code = 2, .Text = "fichier introuvable"},
                  {.Code = 3, .Text = "un dossier du chemin est introuvable"},
                  {.Code = 5,
                   .Text = "accès refusé (droits, emplacement en lecture seule, dossier, tube ou "
                           "prise à la place du fichier)"},
                  {.Code = 100,
                   .Text = "fichier incomplet : il se termine avant les données attendues"},
                  {.Code = 101,
                   .Text = "écriture impossible (disque plein, taille limite atteinte ou erreur "
                           "d'entrée-sortie)"},
                  {.Code = 103, .Text = "fichier non ouvert"},
                  {.Code = 203, .Text = "mémoire insuffisante"},
                  {.Code = 106,
                   .Text = "donnée illisible : un nombre était attendu (ou une ligne beaucoup "
                           "trop longue)"},
              }},
              .ReadFailure = "lecture impossible (erreur d'entrée-sortie)",
              .OtherReason = "erreur de fichier",
              .PressKey = " Appuyez sur une touche pour terminer ... ",
          },
      .PrintFailure =
          {
              .NothingPrinted = "Rien imprimé : ",
              .NoCommand = "pas de commande lp/lpr.",
              .Failed = " a échoué",
              .ExitCode = " (code ",
              .Signal = " (signal ",
              .NoAnswer = " ne répond pas (",
              .Seconds = " s).",
              .ResultsKept = "Résultats dans fichout.dat (une touche)",
          },
  };
  // Returning a reference is valid because the table is static: it outlives the call, and each
  // call yields the same object. Were it an ordinary local, the reference would dangle as soon as
  // the function returned. A caller may therefore keep the reference, or one to a section inside
  // it, until the program ends, without copying the table. Nothing is built on the first call
  // either, since the constant is initialised before any code runs, so the function can be called
  // during the start-up of other static objects. The const in the return type keeps callers from
  // altering the shared texts.
  return texts;
}

}  // namespace pop
