export const STEPS_A_SECOND = 30;
const STEP = 1000 / STEPS_A_SECOND;
/** Under half a refresh at 120 Hz. Without it, jitter in the clock would make steps miss their refresh. */
const SLACK = 4;
/** A slow phone drops pictures to keep the pace; beyond this many steps for one, play slows down. */
const MOST_STEPS = 4;

/** Turns the refreshes of any screen into the game's steps. */
export class Pacer {
  #due = null;

  /** How many steps to run at the refresh at this time, in milliseconds. */
  stepsAt(now) {
    this.#due = Math.max(this.#due ?? now, now - (MOST_STEPS - 1) * STEP);
    const steps = Math.max(0, Math.floor((now + SLACK - this.#due) / STEP) + 1);
    this.#due += steps * STEP;
    return steps;
  }

  /** The time until the next call of stepsAt() is not made up for. */
  hold() {
    this.#due = null;
  }
}
