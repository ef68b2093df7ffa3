/**
 * Run in the page with its `running` parts: notes in `running.seen` whether the hero ran, jumped and struck.
 * Watched from inside, so a slow test runner cannot miss a moment.
 */
export function watchHero(running) {
  const { game } = running;
  const start = game.find('Player');
  const seen = (running.seen = {});
  game.step = () => {
    Object.getPrototypeOf(game).step.call(game);
    const hero = game.find('Player') ?? start;
    seen.ran ||= hero.x > start.x + 10;
    seen.jumped ||= hero.y < start.y - 10;
    seen.struck ||= game.find('Damage') !== null;
  };
}
