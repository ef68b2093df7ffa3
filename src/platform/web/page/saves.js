const PREFIX = 'velthorn/';

/** Even naming localStorage throws where the browser refuses it. */
function attempt(action, otherwise) {
  try {
    return action();
  } catch {
    return otherwise;
  }
}

const LOCK = 'velthorn-saves';
const ANOTHER_TAB = 'The game is open in another tab, so this one saves nothing.';

/**
 * Whether this tab may save. Tabs share the storage, so the first one holds it until it closes, and one opened
 * later would write over its progress with what it found at its start.
 */
export function claimSaves() {
  // Insecure pages lack the locks, and there every tab saves.
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.locks
      .request(LOCK, { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock && new Promise(() => {});
      })
      .catch(() => resolve(true));
  });
}

/**
 * The engine's FileStore, in the browser's storage. Where this tab may not save, writes are taken as done,
 * and the player is told so at the start and again at the first save.
 */
export function createSaves(notify, owns = true) {
  let retold = false;
  const unkept = () => {
    if (!retold) notify(ANOTHER_TAB);
    retold = true;
    return true;
  };
  if (!owns) notify(ANOTHER_TAB);
  return {
    read: (name) => attempt(() => localStorage.getItem(PREFIX + name), null),
    write: (name, text) => (owns ? attempt(() => (localStorage.setItem(PREFIX + name, text), true), false) : unkept()),
    remove: (name) => (owns ? attempt(() => (localStorage.removeItem(PREFIX + name), true), false) : unkept()),
    report: (problem) => notify(`Browser storage: ${problem}.`),
    saves: () => owns,
  };
}
