// Starts the same loopback server `make serve-web` runs, on a free port.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';

export async function startServer(root, folder) {
  const child = spawn('python3', [`${root}/apps/web/serve.py`, folder, '0'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout });
  const url = await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
    lines.once('line', (line) => {
      const match = /(http:\/\/\S+)/.exec(line);
      if (match) resolve(match[1]);
      else reject(new Error(`serve.py said: ${line}`));
    });
  });
  return { url, stop: () => child.kill() };
}
