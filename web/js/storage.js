// What the browser keeps: the choices remembered between visits (local
// storage), and the report fichout.dat and the table of periods, copied after
// each report block to a folder kept in IndexedDB, and put back at the next
// start.

export const KEEP_FOLDER = '/keep';     // mounted on IndexedDB in each instance
const KEEP_DB = KEEP_FOLDER;            // the database IDBFS names after its folder

// The files kept, from the work folder, each under its own name in the kept
// folder; `size` is the field of the state that tells the size last saved.
export const REPORT_NAME = 'fichout.dat';
export const TABLE_NAME = 'tableau.csv';
const KEPT = [
  { name: REPORT_NAME, size: 'reportKept' },
  { name: TABLE_NAME, size: 'tableKept' },
];
const keptPath = (name) => KEEP_FOLDER + '/' + name;

export function remembered(name, storage = globalThis.localStorage) {
  try {
    return storage.getItem(name);
  } catch (e) {
    return null;
  }
}

// False when the browser keeps nothing: the choice then holds for this visit.
export function remember(name, value, storage = globalThis.localStorage) {
  try {
    storage.setItem(name, value);
    return true;
  } catch (e) {
    return false;
  }
}

export function readFile(fs, path) {
  try {
    return fs.readFile(path);
  } catch (e) {
    return null;
  }
}

function sizeOf(fs, path) {
  try {
    return fs.stat(path).size;
  } catch (e) {
    return null;
  }
}

function syncKeep(fs, populate) {
  return new Promise((resolve, reject) => {
    fs.syncfs(populate, (error) => (error ? reject(error) : resolve()));
  });
}

// The keeper of the report and the table. `state.reportKept`,
// `state.tableKept` and `state.keeping` tell the tests how far it is.
export function createReportKeeper(state) {
  let keepStamp = 0;         // modification times given to the kept copies, always rising
  let keepQueued = false;
  let keepDone = Promise.resolve();  // the saves under way, finished

  // Copies the files of the work folder `folder` to the kept folder and saves
  // that folder; one save at a time, the last one asked for always runs.
  function keep(module, folder) {
    const fs = module.FS;
    // IDBFS saves the files whose time changed: two blocks in the same
    // millisecond must still look different.
    keepStamp = Math.max(Date.now(), keepStamp + 1);
    let copied = 0;
    for (const { name } of KEPT) {
      const bytes = readFile(fs, folder + '/' + name);
      if (!bytes) continue;
      fs.writeFile(keptPath(name), bytes);
      fs.utime(keptPath(name), keepStamp, keepStamp);
      copied += 1;
    }
    if (copied === 0) return;
    if (state.keeping) {
      keepQueued = true;
      return;
    }
    state.keeping = true;
    keepDone = (async () => {
      try {
        do {
          keepQueued = false;
          const sizes = KEPT.map(({ name }) => sizeOf(fs, keptPath(name)));
          await syncKeep(fs, false);
          KEPT.forEach(({ size }, i) => {
            if (sizes[i] !== null) state[size] = sizes[i];
          });
        } while (keepQueued);
      } catch (e) {
        console.error('fichout.dat and the table could not be kept in the browser storage', e);
      } finally {
        state.keeping = false;
      }
    })();
  }

  // Puts the kept files in the work folder `folder` of a new instance.
  async function restore(module, folder) {
    const fs = module.FS;
    try {
      fs.mkdir(KEEP_FOLDER);
      fs.mount(fs.filesystems.IDBFS, {}, KEEP_FOLDER);
      await syncKeep(fs, true);
    } catch (e) {
      console.error('the browser storage cannot be read', e);
      return false;
    }
    for (const { name, size } of KEPT) {
      const bytes = readFile(fs, keptPath(name));
      if (!bytes) continue;
      fs.writeFile(folder + '/' + name, bytes);
      state[size] = bytes.length;
    }
    return true;
  }

  return { keep, restore, saved: () => keepDone };
}

// Once its last save is done, an instance that ended lets go of the storage.
export function closeStorage(module) {
  const idbfs = module && module.FS && module.FS.filesystems && module.FS.filesystems.IDBFS;
  if (!idbfs || !idbfs.dbs) return;
  for (const name of Object.keys(idbfs.dbs)) {
    idbfs.dbs[name].close();
    delete idbfs.dbs[name];
  }
}

// A file as kept in IndexedDB (one of the names above), read without a
// module; null when none was kept (no database is made here).
export function storedFile(name) {
  return new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open(KEEP_DB);
    } catch (e) {
      resolve(null);
      return;
    }
    request.onupgradeneeded = (event) => event.target.transaction.abort();
    request.onerror = (event) => {
      event.preventDefault();
      resolve(null);
    };
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(keptPath(name));
      get.onsuccess = () => {
        db.close();
        const entry = get.result;
        resolve(entry && entry.contents ? new Uint8Array(entry.contents) : null);
      };
      get.onerror = () => {
        db.close();
        resolve(null);
      };
    };
  });
}

export const storedReport = () => storedFile(REPORT_NAME);
export const storedTable = () => storedFile(TABLE_NAME);

// Hands bytes to the browser as a downloaded file.
export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
