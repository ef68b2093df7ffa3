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
 * Where the page has no locks (one served over plain http, which is not a secure context), the owner holds a lease
 * in the storage instead: the time until which it is ours, renewed while the page lives, given up when it goes, and
 * taken by another tab only once it has run out. The tabs also speak over a channel, since a lease alone would be
 * taken from a tab whose timers the browser slows.
 */
const LEASE = 'velthorn:saves-owner';
const LEASE_MS = 10000;
const RENEW_MS = 2000;
/** How long a tab that finds no lease listens for an owner before it takes it. */
const LISTEN_MS = 400;

/** Set once the lease has been taken from this tab, which saves nothing from then on. */
let lostLease = false;
/** The name of the lease this tab holds, where it keeps one. */
let heldLease = null;

/** Looked at before each save, since a tab whose timers the browser slowed may wake after its lease was taken. */
function keepsLease() {
  if (!lostLease && heldLease !== null) {
    const lease = readLease();
    if (lease && lease.id !== heldLease) lostLease = true;
  }
  return !lostLease;
}

function readLease() {
  const text = attempt(() => localStorage.getItem(LEASE), null);
  const lease = attempt(() => JSON.parse(text), null);
  return typeof lease?.id === 'string' && typeof lease.until === 'number' ? lease : null;
}

const writeLease = (id) => attempt(() => (localStorage.setItem(LEASE, JSON.stringify({ id, until: Date.now() + LEASE_MS })), true), false);

async function claimLease() {
  const id = crypto.randomUUID?.() ?? String(Math.random()).slice(2);
  const channel = new BroadcastChannel(LEASE);
  let owned = false;
  let answered = false;
  let rivals = [];
  channel.onmessage = ({ data }) => {
    if (data.id === id) return;
    if (data.kind === 'mine') answered = true;
    if (data.kind === 'claim') rivals.push(data.id);
    // An owner answers whoever asks, and keeps its lease fresh for them to see.
    if (owned && !lostLease && (data.kind === 'who' || data.kind === 'claim')) {
      writeLease(id);
      channel.postMessage({ kind: 'mine', id });
    }
  };
  const wait = () => new Promise((resolve) => setTimeout(resolve, LISTEN_MS));
  const giveUp = () => {
    channel.close();
    return false;
  };

  const held = readLease();
  if (held && held.until > Date.now()) return giveUp();
  channel.postMessage({ kind: 'who', id });
  await wait();
  if (answered) return giveUp();
  // Two tabs opened together both find it free: each says so, and the one of the smaller name has it.
  rivals = [];
  // Storage that refuses it refuses the saves too, and the player hears of that instead.
  if (!writeLease(id)) return !giveUp();
  channel.postMessage({ kind: 'claim', id });
  await wait();
  if (answered || rivals.some((rival) => rival < id)) return giveUp();
  writeLease(id);
  owned = true;
  heldLease = id;

  const renew = setInterval(() => {
    const lease = readLease();
    // Taken while this tab was asleep: the other has read the storage since, and this one must not write over it.
    if (lease && lease.id !== id) lostLease = true;
    else writeLease(id);
  }, RENEW_MS);
  // A page kept for the back button gives its lease up as well, and on coming back claims it again, or is told.
  const leave = () => {
    removeEventListener('pagehide', leave);
    clearInterval(renew);
    if (readLease()?.id === id && !lostLease) attempt(() => localStorage.removeItem(LEASE));
    channel.close();
    addEventListener('pageshow', () => claimLease().then((again) => (lostLease ||= !again)), { once: true });
  };
  addEventListener('pagehide', leave);
  return true;
}

/**
 * Whether this tab may save. Tabs share the storage, so the first one holds it until it closes, and one opened
 * later would write over its progress with what it found at its start.
 */
export function claimSaves() {
  if (!navigator.locks) {
    // Without a channel either, there is no telling the tabs apart.
    return typeof BroadcastChannel === 'function' ? claimLease().catch(() => true) : Promise.resolve(true);
  }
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
    write: (name, text) =>
      owns && keepsLease() ? attempt(() => (localStorage.setItem(PREFIX + name, text), true), false) : unkept(),
    remove: (name) =>
      owns && keepsLease() ? attempt(() => (localStorage.removeItem(PREFIX + name), true), false) : unkept(),
    report: (problem) => notify(`Browser storage: ${problem}.`),
    saves: () => owns && keepsLease(),
  };
}
