import { setTimeout as sleep } from 'node:timers/promises';

/** Runs a function in the page with its `running` parts, as phone.mjs does in Chromium. */
export const inPage = (action, ...values) =>
  `import('./main.js').then(({ running }) => (${action})(running, ...${JSON.stringify(values)}))`;

/** Gives until(browser, question, ...values), which asks the page until it answers, for at most `patience` ms. */
export function waitingAtMost(patience) {
  return async (browser, question, ...values) => {
    for (const deadline = Date.now() + patience; Date.now() < deadline; await sleep(100)) {
      const answer = await browser.evaluate(inPage(question, ...values));
      if (answer) return answer;
    }
    throw new Error(`Gave up waiting for ${question} ${values}`);
  };
}
