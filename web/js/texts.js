// The page's own words (its status lines, errors and buttons) in French and
// in English. A text is a string, or a function of the values it names.

export const TEXTS = {
  fr: {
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
  },
  en: {
    // network
    loading: 'loading…',
    bytesOf: (done, total) => `${done} kB of ${total} kB`,
    bytesSoFar: (done) => `${done} kB`,
    noNetwork: (files) => `No network: ${files} could not be downloaded. Connect again, then ` +
        'start again; after one whole visit online, the site also works offline.',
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
