// Debian's chromium driven headless by playwright-core (no browser download: the one on PATH).
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it)');
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumOnPath(),
    headless: true,
    args: [
      // WebGL without a GPU: ANGLE on SwiftShader, Chromium's software renderer.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--disable-renderer-backgrounding',
      '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
    ],
  });
}

// A page of the game with its console watched: `errors` collects console errors and uncaught
// exceptions; `log` every console line.
export async function openGame(browser, url, contextOptions) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const errors = [];
  const log = [];
  page.on('console', (message) => {
    log.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.puzzleFirstFrameMs !== undefined, null,
                             { timeout: 60000 });
  return { context, page, errors, log };
}

export async function dump(page) {
  return page.evaluate(() => window.puzzleDump());
}

// Polls the dump until `predicate(dump)` holds; returns that dump.
export async function waitForDump(page, predicate, what, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const d = await dump(page);
    if (d && predicate(d)) return d;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}

// Drawing-buffer pixels per CSS pixel, as the game's screen has them.
export async function pixelRatio(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.getBoundingClientRect().width;
  });
}
