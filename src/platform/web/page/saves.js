const PREFIX = 'velthorn/';

/** Even naming localStorage throws where the browser refuses it. */
function attempt(action, otherwise) {
  try {
    return action();
  } catch {
    return otherwise;
  }
}

/** The engine's FileStore, in the browser's storage. */
export const createSaves = (notify) => ({
  read: (name) => attempt(() => localStorage.getItem(PREFIX + name), null),
  write: (name, text) => attempt(() => (localStorage.setItem(PREFIX + name, text), true), false),
  remove: (name) => attempt(() => (localStorage.removeItem(PREFIX + name), true), false),
  report: (problem) => notify(`Browser storage: ${problem}.`),
});
