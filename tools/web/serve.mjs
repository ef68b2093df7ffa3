// Serves a folder to the local network: serve.mjs FOLDER PORT
import os from 'node:os';

import { fileServer } from './server.mjs';

const [folder, port] = process.argv.slice(2);

fileServer(folder)
  .on('error', (error) => {
    console.error(`Cannot serve on port ${port}: ${error.message}`);
    process.exitCode = 1;
  })
  .listen(Number(port), () => {
    for (const { family, address, internal } of Object.values(os.networkInterfaces()).flat()) {
      if (family !== 'IPv4') continue;
      console.log(`${internal ? 'On this computer:' : 'On a phone:      '} http://${address}:${port}/`);
    }
    console.log('Ctrl+C stops the server.');
  });
