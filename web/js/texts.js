// The page's own words (its status lines, errors and buttons) in French and
// in English. A text is a string, or a function of the values it names.

export const TEXTS = {
  fr: {
    choose: 'Choisissez un programme : popgraph ou popprint.',
    reportNotKept: ' Ce navigateur refuse son stockage à la page : le rapport fichout.dat ne sera ' +
        'plus là une fois la page fermée (téléchargez-le avant).',
    technicalDetails: 'Détails techniques',
    noPictureYet: 'Pas de copie d\'écran : aucun programme n\'a encore rien affiché.',
    noReportYet: 'Pas encore de fichout.dat : il est écrit à la première période d\'une projection.',
    starting: (program) => `${program} démarre…`,
    running: (program) => `${program} en cours.`,
    otherTabRuns: 'Un programme tourne déjà dans un autre onglet de ce navigateur : terminez-le ' +
        '(ou fermez cet onglet-là) avant d\'en lancer un ici ; son rapport fichout.dat est gardé.',
    notLoaded: 'Le programme n\'a pas pu être chargé.',
    notLoadedFromDisk: ' Ce navigateur ne laisse pas une page ouverte depuis le disque lire le ' +
        'programme posé à côté d\'elle : ouvrez plutôt populokinetoscope.html, la page en un ' +
        'seul fichier.',
    internalError: (program) => `${program} s'est arrêté sur une erreur interne.`,
    endedNormally: (program) => `${program} est terminé normalement ; sa dernière image reste affichée.`,
    noGraphics: (program) => `${program} s'est arrêté : l'écran graphique n'a pas pu être ouvert.`,
    optionRefused: (program, line) => `${program} n'a pas pu démarrer : ${line}`,
    fileError: 'Erreur de fichier.',
    stoppedOn: (program, plain) => `${program} s'est arrêté : ${plain}.`,
    fileErrors: {
      2: 'un fichier de données est introuvable',
      3: 'un dossier de données est introuvable',
      5: 'un fichier ne peut pas être lu ou écrit (accès refusé)',
      100: 'un fichier de données s\'arrête avant la fin de ce qu\'il doit contenir',
      101: 'le rapport fichout.dat n\'a pas pu être écrit (le stockage du navigateur est peut-être plein)',
      103: 'un fichier n\'était pas ouvert',
      106: 'un fichier de données contient autre chose qu\'un nombre là où il en faut un',
    },
    otherFileError: (status) => `une erreur de fichier (n° ${status})`,
    fileLine: (file) => `Fichier : ${file}`,
    either: ' ou ',
    exitStatusLine: (status) => `Code de sortie : ${status}.`,
    // network
    loading: 'chargement…',
    bytesOf: (done, total) => `${done} Ko sur ${total} Ko`,
    bytesSoFar: (done) => `${done} Ko`,
    noNetwork: (files) => `Pas de réseau : ${files} n'a pas pu être téléchargé. Reconnectez-vous ` +
        'puis recommencez ; après une visite complète en ligne, le site marche aussi hors ligne.',
    // table
    noTableYet: 'Pas encore de tableau : une ligne s\'y ajoute à chaque période d\'une projection.',
    noWorkbookYet: 'Pas encore de classeur : il est fait à la fin de chaque projection de ce ' +
        'programme.',
    makingWorkbook: 'Préparation du classeur…',
    workbookFailed: (why) => `Le classeur n'a pas pu être fait : ${why}`,
    // replay
    replaying: ' Il rejoue un scénario : vos touches sont ignorées jusqu\'à sa fin.',
    replayEnded: (program) => `Fin du scénario rejoué : ${program} attend maintenant vos touches.`,
    optionsOfPage: 'les options de la page',
    withUn: 'comparé avec l\'ONU',
    baseYear: (year) => `départ ${year}`,
    inEnglish: 'en anglais',
    programOfPage: (program) => `${program} (le programme de la page)`,
    scenarioSummary: (program, options, counts, header) => {
      const { keys = 0, keysInRun = 0, clicks = 0, wheels = 0 } = counts || {};
      const plural = (n, one, many) => `${n} ${n > 1 ? many : one}`;
      let words = `Scénario : ${program}, ${options} ; ${plural(keys, 'touche', 'touches')}`;
      if (keysInRun > 0) words += ` dont ${keysInRun} pendant la projection (pause, fin)`;
      if (clicks > 0) words += `, ${plural(clicks, 'clic', 'clics')}`;
      if (wheels > 0) words += `, ${plural(wheels, 'tour de molette', 'tours de molette')}`;
      return words + '.' + (header ? ` ${header}` : '');
    },
    linkMade: (length) => `Le lien du scénario (${length} caractères) est dans le champ à côté ` +
        'et, si le navigateur le permet, dans le presse-papiers : il rejoue la séance sur cette page.',
    linkOpened: 'Un lien de scénario est ouvert : « Rejouer » lance le programme et tape ses touches.',
    scriptOpened: 'Un script de touches est ouvert : « Rejouer » lance le programme et tape ses touches.',
    scriptUnreadable: (name) => `${name} n'est pas un script de touches que la page sait lire ; ` +
        'rien n\'a démarré.',
    scriptComment: 'Scénario de la page : les touches du programme, telles qu\'il les a prises.',
    linkUnreadable: (reason, version) => ({
      version: `Ce lien de scénario vient d'une autre version de la page (version ${version}) : ` +
          'elle ne sait pas le lire ; rien n\'a démarré.',
      program: 'Ce lien de scénario nomme un programme que la page n\'a pas ; rien n\'a démarré.',
      compressed: 'Ce navigateur ne sait pas décompresser ce lien de scénario : ouvrez-le dans un ' +
          'navigateur plus récent ; rien n\'a démarré.',
    })[reason] || 'Ce lien de scénario est abîmé (coupé ou modifié) : la page ne peut pas le lire ; ' +
        'rien n\'a démarré. Demandez le lien entier.',
  },
  en: {
    choose: 'Choose a program: popgraph or popprint.',
    reportNotKept: ' This browser refuses the page its storage: the report fichout.dat will be ' +
        'gone once the page is closed (download it before).',
    technicalDetails: 'Technical details',
    noPictureYet: 'No screen copy: no program has shown anything yet.',
    noReportYet: 'No fichout.dat yet: it is written at the first period of a projection.',
    starting: (program) => `${program} is starting…`,
    running: (program) => `${program} is running.`,
    otherTabRuns: 'A program is already running in another tab of this browser: end it (or close ' +
        'that tab) before starting one here; its report fichout.dat is kept.',
    notLoaded: 'The program could not be loaded.',
    notLoadedFromDisk: ' This browser does not let a page opened from a disk read the program ' +
        'beside it: open populokinetoscope.html instead, the page in a single file.',
    internalError: (program) => `${program} stopped on an internal error.`,
    endedNormally: (program) => `${program} ended normally; its last picture stays on the screen.`,
    noGraphics: (program) => `${program} stopped: the graphics screen could not be opened.`,
    optionRefused: (program, line) => `${program} could not start: ${line}`,
    fileError: 'File error.',
    stoppedOn: (program, plain) => `${program} stopped: ${plain}.`,
    fileErrors: {
      2: 'a data file cannot be found',
      3: 'a data folder cannot be found',
      5: 'a file cannot be read or written (access denied)',
      100: 'a data file ends before the end of what it must hold',
      101: 'the report fichout.dat could not be written (the browser\'s storage may be full)',
      103: 'a file was not open',
      106: 'a data file holds something other than a number where a number is needed',
    },
    otherFileError: (status) => `a file error (no. ${status})`,
    fileLine: (file) => `File: ${file}`,
    either: ' or ',
    exitStatusLine: (status) => `Exit status: ${status}.`,
    // network
    loading: 'loading…',
    bytesOf: (done, total) => `${done} kB of ${total} kB`,
    bytesSoFar: (done) => `${done} kB`,
    noNetwork: (files) => `No network: ${files} could not be downloaded. Connect again, then ` +
        'start again; after one whole visit online, the site also works offline.',
    // table
    noTableYet: 'No table yet: each period of a projection adds its rows to it.',
    noWorkbookYet: 'No workbook yet: it is made at the end of each projection of this program.',
    makingWorkbook: 'Making the workbook…',
    workbookFailed: (why) => `The workbook could not be made: ${why}`,
    // replay
    replaying: ' It replays a scenario: your keys are ignored until its end.',
    replayEnded: (program) => `End of the scenario replayed: ${program} now waits for your keys.`,
    optionsOfPage: 'the options of the page',
    withUn: 'compared with the UN',
    baseYear: (year) => `start ${year}`,
    inEnglish: 'in English',
    programOfPage: (program) => `${program} (the program of the page)`,
    scenarioSummary: (program, options, counts, header) => {
      const { keys = 0, keysInRun = 0, clicks = 0, wheels = 0 } = counts || {};
      const plural = (n, one, many) => `${n} ${n === 1 ? one : many}`;
      let words = `Scenario: ${program}, ${options}; ${plural(keys, 'key', 'keys')}`;
      if (keysInRun > 0) words += `, ${keysInRun} of them during the projection (pause, end)`;
      if (clicks > 0) words += `, ${plural(clicks, 'click', 'clicks')}`;
      if (wheels > 0) words += `, ${plural(wheels, 'wheel turn', 'wheel turns')}`;
      return words + '.' + (header ? ` ${header}` : '');
    },
    linkMade: (length) => `The scenario's link (${length} characters) is in the field beside ` +
        'and, where the browser allows it, on the clipboard: it replays the session on this page.',
    linkOpened: 'A scenario link is open: "Replay" starts the program and types its keys.',
    scriptOpened: 'A key script is open: "Replay" starts the program and types its keys.',
    scriptUnreadable: (name) => `${name} is not a key script the page can read; nothing started.`,
    scriptComment: 'A scenario of the page: the program\'s keys, as it took them.',
    linkUnreadable: (reason, version) => ({
      version: `This scenario link comes from another version of the page (version ${version}): ` +
          'it cannot read it; nothing started.',
      program: 'This scenario link names a program the page does not have; nothing started.',
      compressed: 'This browser cannot decompress this scenario link: open it in a newer ' +
          'browser; nothing started.',
    })[reason] || 'This scenario link is damaged (cut or changed): the page cannot read it; ' +
        'nothing started. Ask for the whole link.',
  },
};

// The text `key` in `language` (French when that language lacks it), with
// `values` put in.
export function text(language, key, ...values) {
  const table = TEXTS[language] || TEXTS.fr;
  const entry = key in table ? table[key] : TEXTS.fr[key];
  if (entry === undefined) throw new Error(`no page text "${key}"`);
  return typeof entry === 'function' ? entry(...values) : entry;
}

// The page's own texts, per language: for each element (a selector), its
// text, its title and its aria-label. An element that holds others (a label
// with its box, a line with its button) has its first words replaced, the
// elements in it kept. The help panel has a version per language in the page.
export const PAGE_TEXTS = {
  fr: {
    '#bar [role="group"]:has(#start-popgraph)': { label: 'Programmes' },
    '#start-popgraph': { title: 'Pyramide et trois graphiques d\'évolution (écran 640 x 480)' },
    '#start-popprint': { title: 'Pyramide seule, sur un petit écran (320 x 200)' },
    '#compare-onu-label': {
      text: 'Comparer avec l\'ONU',
      title: 'Pyramide et total de l\'ONU (WPP 2024) de chaque année, jusqu\'en 2100 ; les ' +
          'chiffres de l\'ONU comprennent les migrations, la projection n\'en a pas, sauf si le ' +
          'scénario les prend. Le scénario peut prendre la mortalité, la fécondité et les ' +
          'migrations de l\'ONU (réponse O)',
    },
    '#base-label': { text: 'Départ :', title: 'Année de départ des données : 1990 ou 2020 (WPP 2024)' },
    '#langue-label': { title: 'Programs in English' },
    '#download-report': { text: 'Télécharger fichout.dat' },
    '#screen-copy': { text: 'Copie d\'écran' },
    '#fullscreen': { text: 'Plein écran', title: 'Plein écran' },
    '#toggle-keys': {
      text: 'Touches à l\'écran',
      title: 'Les touches du programme à l\'écran, pour un écran tactile',
    },
    '#restart': { text: 'Recommencer' },
    '#intro > p:nth-of-type(1)': {
      text: 'Projections démographiques d\'un pays ou d\'une région du monde, sans migrations ou ' +
          'avec celles de l\'ONU.',
    },
    '#intro-popgraph': { text: 'Lancer popgraph' },
    '#intro > p:nth-of-type(2)': { text: 'la pyramide des âges et trois graphiques d\'évolution' },
    '#intro-popprint': { text: 'Lancer popprint' },
    '#intro > p:nth-of-type(3)': { text: 'la pyramide seule, sur un petit écran' },
    '#intro .where': { text: 'Le mode d\'emploi est à côté (ou au-dessus, sur un petit écran).' },
    '#screen': { label: 'Écran du programme ; Maj+Tab en sort', describedBy: 'help-keys' },
    '#menu-items': { label: 'Choix du menu' },
    '#help > summary': { text: 'Mode d\'emploi' },
    '#keys': { label: 'Touches du programme' },
    '#keys [data-key="Enter"]': { text: 'Entrée' },
    '#keys [data-key="Escape"]': { text: 'Échap' },
    '#keys [data-key="Backspace"]': { label: 'effacer' },
    '#keys [data-key=" "]': {
      text: 'Interrompre',
      title: 'Interrompt la projection (une touche quelconque)',
    },
    '#keys [data-key="Home"]': { text: 'Début' },
    '#keys [data-key="End"]': { text: 'Fin' },
    '#keys [data-key="ArrowUp"]': { label: 'flèche haut' },
    '#keys [data-key="ArrowDown"]': { label: 'flèche bas' },
    '#keys [data-key="ArrowLeft"]': { label: 'flèche gauche' },
    '#keys [data-key="ArrowRight"]': { label: 'flèche droite' },
    '#keys [data-key=","]': { label: 'virgule' },
    '#keys [data-key="-"]': { label: 'moins' },
    // table
    '#download-report-text': {
      text: 'Rapport en texte (UTF-8)',
      title: 'Le rapport fichout.dat en texte ordinaire (fichout.txt, UTF-8), pour un traitement ' +
          'de texte',
    },
    '#download-table': {
      text: 'Télécharger le tableau',
      title: 'Le tableau des périodes (tableau.csv) : une ligne par période et par sexe, pour un ' +
          'tableur',
    },
    '#download-workbook': {
      text: 'Classeur (xlsx)',
      title: 'Le classeur de la session (classeur.xlsx) : une feuille par projection, une ligne par ' +
          'période, la courbe et la pyramide déjà tracées, pour un tableur',
    },
    // replay
    '#replay': { text: 'Rejouer', title: 'Le même scénario, depuis le début : ses touches sont tapées à ' +
        'chaque attente du programme' },
    '#share': { text: 'Lien du scénario', title: 'Un lien de cette page qui rejoue le scénario ' +
        '(le programme, ses options, chaque touche et chaque clic)' },
    '#share-link': { label: 'Lien du scénario' },
    '#download-script': { text: 'Script de touches', title: 'Le scénario en script de touches, que ' +
        'popscript rejoue sur l\'ordinateur' },
    '#open-script-label': { text: 'Ouvrir un script', title: 'Ouvrir un script de touches (popscript) ' +
        'et le rejouer' },
  },
  en: {
    '#bar [role="group"]:has(#start-popgraph)': { label: 'Programs' },
    '#start-popgraph': { title: 'Age pyramid and three graphs of change (640 x 480 screen)' },
    '#start-popprint': { title: 'Age pyramid alone, on a small screen (320 x 200)' },
    '#compare-onu-label': {
      text: 'Compare with the UN',
      title: 'The UN\'s pyramid and total (WPP 2024) of every year, up to 2100; the UN\'s ' +
          'figures include migration, the projection has none unless the scenario takes the ' +
          'UN\'s. The scenario can take the UN\'s mortality, fertility and migration (answer U)',
    },
    '#base-label': { text: 'Start:', title: 'The year the data start from: 1990 or 2020 (WPP 2024)' },
    '#langue-label': { title: 'The programs and this page in English' },
    '#download-report': { text: 'Download fichout.dat' },
    '#screen-copy': { text: 'Screen copy' },
    '#fullscreen': { text: 'Full screen', title: 'Full screen' },
    '#toggle-keys': {
      text: 'On-screen keys',
      title: 'The program\'s keys on the screen, for a touch screen',
    },
    '#restart': { text: 'Start again' },
    '#intro > p:nth-of-type(1)': {
      text: 'Population projections of a country or a world region, without migration or with ' +
          'the UN\'s.',
    },
    '#intro-popgraph': { text: 'Start popgraph' },
    '#intro > p:nth-of-type(2)': { text: 'the age pyramid and three graphs of change' },
    '#intro-popprint': { text: 'Start popprint' },
    '#intro > p:nth-of-type(3)': { text: 'the pyramid alone, on a small screen' },
    '#intro .where': { text: 'How to use them is beside the screen (or above it, on a small screen).' },
    '#screen': { label: 'The program\'s screen; Shift+Tab leaves it', describedBy: 'help-keys-en' },
    '#menu-items': { label: 'Menu items' },
    '#help > summary': { text: 'How to use' },
    '#keys': { label: 'The program\'s keys' },
    '#keys [data-key="Enter"]': { text: 'Enter' },
    '#keys [data-key="Escape"]': { text: 'Esc' },
    '#keys [data-key="Backspace"]': { label: 'backspace' },
    '#keys [data-key=" "]': {
      text: 'Interrupt',
      title: 'Interrupts the projection (any key)',
    },
    '#keys [data-key="Home"]': { text: 'Home' },
    '#keys [data-key="End"]': { text: 'End' },
    '#keys [data-key="ArrowUp"]': { label: 'up arrow' },
    '#keys [data-key="ArrowDown"]': { label: 'down arrow' },
    '#keys [data-key="ArrowLeft"]': { label: 'left arrow' },
    '#keys [data-key="ArrowRight"]': { label: 'right arrow' },
    '#keys [data-key=","]': { label: 'comma' },
    '#keys [data-key="-"]': { label: 'minus' },
    // table
    '#download-report-text': {
      text: 'Report as text (UTF-8)',
      title: 'The report fichout.dat as plain text (fichout.txt, UTF-8), for a word processor',
    },
    '#download-table': {
      text: 'Download the table',
      title: 'The table of periods (tableau.csv): one row per period and sex, for a spreadsheet',
    },
    '#download-workbook': {
      text: 'Workbook (xlsx)',
      title: 'The session\'s workbook (classeur.xlsx): a sheet per projection, a row per period, the ' +
          'curve and the pyramid already drawn, for a spreadsheet',
    },
    // replay
    '#replay': { text: 'Replay', title: 'The same scenario from the start: its keys are typed at ' +
        'each wait of the program' },
    '#share': { text: 'Scenario link', title: 'A link of this page that replays the scenario ' +
        '(the program, its options, every key and click)' },
    '#share-link': { label: 'Scenario link' },
    '#download-script': { text: 'Key script', title: 'The scenario as a key script, which ' +
        'popscript replays on the computer' },
    '#open-script-label': { text: 'Open a script', title: 'Open a key script (popscript) and ' +
        'replay it' },
  },
};
