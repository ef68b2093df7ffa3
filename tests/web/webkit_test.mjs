// How WebKit is started for the other tests: on a busy machine, the port meant for its inspector or its driver may
// already be another program's, and the driver must then not take that program for the browser.
// Needs a display: xvfb-run node tests/web/webkit_test.mjs.
import assert from 'node:assert/strict';
import { once } from 'node:events';
import net from 'node:net';
import { test } from 'node:test';

import { WebKit } from './webkit.mjs';

/** Only there to end a test that would hang, as a driver that reached the wrong program does. */
const PATIENCE = 120000;

const TITLE = 'WebKit passes over ports that another program holds, and drives its own page';

test(TITLE, { timeout: PATIENCE }, async () => {
  // Another program, which takes connections and never answers, as a stalled browser would not.
  const held = [];
  const other = net.createServer((socket) => held.push(socket));
  await once(other.listen(0, '127.0.0.1'), 'listening');
  const { port: taken } = other.address();
  // Ports that were free a moment ago, for the browser and the driver once they have passed over the taken one.
  const unused = [];
  for (const server of [net.createServer(), net.createServer()]) {
    await once(server.listen(0, '127.0.0.1'), 'listening');
    unused.push(server.address().port);
    await new Promise((resolve) => server.close(resolve));
  }

  // The browser's inspector is offered the taken port first, and so is the driver.
  const tried = [];
  const ports = () => {
    const port = tried.length % 2 === 0 ? taken : unused[tried.length >> 1];
    tried.push(port);
    return port;
  };
  let browser = null;
  try {
    browser = await WebKit.start({ width: 400, height: 300, ports });
    assert.deepEqual(tried, [taken, unused[0], taken, unused[1]]);
    await browser.open('data:text/html,<title>ours</title>');
    assert.equal(await browser.evaluate('document.title'), 'ours');
  } finally {
    await browser?.close();
    for (const socket of held) socket.destroy();
    other.close();
  }
});
