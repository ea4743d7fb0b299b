// Browser tests of the WebAssembly build: headless Chromium against the loopback server.
//   node tests/web/run.mjs [name-filter]
// Needs build-web/web (make web) and, for the comparison with the desktop, build/puzzle.
// PUZZLE_WEB_SHOTS names a folder for the screenshots (default build-web/test-output).
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { dump, launch, openGame, pixelRatio, waitForDump } from './lib/browser.mjs';
import { buttonCentre, freePoint, jigsawBoard, toScreen, windows } from './lib/game_dump.mjs';
import { comparePngs } from './lib/images.mjs';
import { drag, frames, mousePointer, tap, touchPointer } from './lib/pointer.mjs';
import { startServer } from './lib/server.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.PUZZLE_WEB_DIR || `${root}/build-web/web`;
const desktop = process.env.PUZZLE_DESKTOP || `${root}/build/puzzle`;
const shots = process.env.PUZZLE_WEB_SHOTS || `${root}/build-web/test-output`;
mkdirSync(shots, { recursive: true });

const landscape = { viewport: { width: 1280, height: 720 } };
// The main menu, once the start-up notice over it has gone (it takes the taps until then).
const noticeGone = (d) => !d.objects.some((o) => o.path === 'Canvas/Notice/Backdrop' && o.activeInHierarchy);
const menuShown = (d) => buttonCentre(d, 'OnCklickChoosePattern', 1) !== null && noticeGone(d);

function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function openMenu(browser, url, options = landscape) {
  const game = await openGame(browser, url, options);
  await waitForDump(game.page, menuShown, 'the main menu');
  return game;
}

// Main menu -> first category -> its jigsaw game -> 3 x 3 -> first picture, as a player taps.
async function openJigsaw(game, pointer) {
  const { page } = game;
  const tapButton = async (operation, argument, next) => {
    const d = await waitForDump(page, (x) => buttonCentre(x, operation, argument) !== null,
                                `a button bound to ${operation}`);
    await page.waitForTimeout(400);  // the window's opening animation
    // A tap while the window still animates in is not taken (on a loaded machine the animation
    // can outlast the wait): tap again, as a player would.
    for (let attempt = 1; ; ++attempt) {
      await tap(page, pointer, buttonCentre(d, operation, argument));
      try {
        await waitForDump(page, next, `the effect of ${operation}`, 4000);
        return;
      } catch (error) {
        if (attempt === 3) throw error;
      }
    }
  };
  await tapButton('OnCklickChoosePattern', 1, (d) => buttonCentre(d, 'SelectGame', 1) !== null);
  await tapButton('SelectGame', 1, (d) => windows(d).includes('Win_GameMenu'));
  await tapButton('NextSizeX', undefined, (d) => d.statics['Game.piecesX'] === 3);
  await tapButton('NextSizeY', undefined, (d) => d.statics['Game.piecesY'] === 3);
  await tapButton('SelectImage', undefined, (d) => {
    const board = jigsawBoard(d);
    return board !== null && board.loose.length === 9;
  });
  await page.waitForTimeout(500);  // past the bake and the scatter
  return jigsawBoard(await dump(page));
}

// Drags every loose piece onto its place, an uncovered one first; then waits for the
// game-over window.
async function solveJigsaw(game, pointer) {
  const { page } = game;
  for (let round = 0; round < 9; ++round) {
    const board = jigsawBoard(await dump(page));
    if (board.loose.length === 0) break;
    const index = board.loose.findIndex((_, i) => freePoint(board, i) !== null);
    check(index >= 0, 'every loose piece is covered');
    const piece = board.loose[index];
    const point = freePoint(board, index);
    const target = point.map((v, k) => v + (piece.right[k] - piece.centre[k]));
    await drag(page, pointer, toScreen(board, point), toScreen(board, target));
    await waitForDump(page, (d) => jigsawBoard(d).loose.length < board.loose.length,
                      `piece ${piece.path} placed`);
  }
  const done = jigsawBoard(await dump(page));
  check(done.placed === 9 && done.gameover, `placed ${done.placed} of 9, gameover ${done.gameover}`);
  await waitForDump(page, (d) => windows(d).includes('Win_GameOver'), 'the game-over window');
}

const tests = {
  async 'page loads with no console error and shows the main menu'(browser, url) {
    const game = await openMenu(browser, url);
    await game.page.waitForTimeout(1000);
    const d = await dump(game.page);
    check(d.screen.width === 1280 && d.screen.height === 720, `screen ${JSON.stringify(d.screen)}`);
    check(game.errors.length === 0, `console errors:\n${game.errors.join('\n')}`);
    const [firstFrame, heap] = await game.page.evaluate(
        () => [window.puzzleFirstFrameMs, window.Module.HEAP8.length / 1048576]);
    console.log(`    first frame after ${Math.round(firstFrame)} ms; wasm memory ${heap} MB`);
    await game.context.close();
  },

  async 'main menu looks as on the desktop'(browser, url) {
    const desktopShot = `${shots}/menu_desktop_1280x720.png`;
    execFileSync(desktop, ['--headless', '--size', '1280x720', '--frames', '240', '--dt',
                           String(1 / 60), '--screenshot', `240:${desktopShot}`], { stdio: 'ignore' });
    const game = await openMenu(browser, url);
    await game.page.waitForTimeout(4000);  // the same four seconds of opening animations
    const webShot = `${shots}/menu_web_1280x720.png`;
    await game.page.screenshot({ path: webShot });
    const diff = await comparePngs(game.page, desktopShot, webShot);
    check(!diff.sizeMismatch, `sizes differ: ${diff.sizeMismatch}`);
    console.log(`    ${(100 * diff.differingFraction).toFixed(2)}% of pixels differ, mean ${diff.meanDifference.toFixed(2)}`);
    check(diff.differingFraction < 0.01 && diff.meanDifference < 2,
          `web and desktop menus differ: ${JSON.stringify(diff)}`);
    await game.context.close();
  },

  async '3 x 3 jigsaw played to the game-over window by touch'(browser, url) {
    const game = await openMenu(browser, url, { ...landscape, hasTouch: true });
    const pointer = await touchPointer(game.page, await pixelRatio(game.page));
    await openJigsaw(game, pointer);
    await solveJigsaw(game, pointer);
    await game.page.screenshot({ path: `${shots}/jigsaw_touch_game_over.png` });
    check(game.errors.length === 0, `console errors:\n${game.errors.join('\n')}`);
    await game.context.close();
  },

  async '3 x 3 jigsaw played to the game-over window with the mouse'(browser, url) {
    const game = await openMenu(browser, url);
    const pointer = mousePointer(game.page, await pixelRatio(game.page));
    await openJigsaw(game, pointer);
    await solveJigsaw(game, pointer);
    check(game.errors.length === 0, `console errors:\n${game.errors.join('\n')}`);
    await game.context.close();
  },

  async 'the dragged piece follows the finger'(browser, url) {
    const game = await openMenu(browser, url, { ...landscape, hasTouch: true });
    const { page } = game;
    const pointer = await touchPointer(page, await pixelRatio(page));
    const board = await openJigsaw(game, pointer);
    const index = board.loose.findIndex((_, i) => freePoint(board, i) !== null);
    const piece = board.loose[index];
    const start = toScreen(board, freePoint(board, index));
    const grip = { x: start.x - toScreen(board, piece.centre).x, y: start.y - toScreen(board, piece.centre).y };
    await pointer.down(start);
    await frames(page);
    for (let step = 1; step <= 8; ++step) {
      const finger = { x: start.x + 20 * step, y: start.y - 12 * step };
      await pointer.move(finger);
      await frames(page, 2);
      const now = jigsawBoard(await dump(page));
      // Told apart by their places: paths change as a picked piece comes to the front.
      const moved = now.loose.find((p) => p.right[0] === piece.right[0] && p.right[1] === piece.right[1]);
      check(moved, `the piece for ${piece.right} is no longer loose`);
      const at = toScreen(now, moved.centre);
      const off = Math.hypot(at.x + grip.x - finger.x, at.y + grip.y - finger.y);
      check(off <= 3, `step ${step}: the piece is ${off.toFixed(1)} px away from under the finger`);
    }
    await pointer.up({ x: start.x + 160, y: start.y - 96 });
    await game.context.close();
  },

  async 'the game follows a resize from 1280 x 720 to 2400 x 1080'(browser, url) {
    const game = await openMenu(browser, url);
    const { page } = game;
    await page.setViewportSize({ width: 2400, height: 1080 });
    const d = await waitForDump(page, (x) => x.screen.width === 2400 && x.screen.height === 1080,
                                'the screen at 2400 x 1080');
    check(d.statics['UIRoot.size'] !== undefined, 'no UIRoot.size in the dump');
    await page.waitForTimeout(500);
    const after = await dump(page);
    const play = buttonCentre(after, 'OnCklickChoosePattern', 1);
    check(play && play.x > 0 && play.x < 2400 && play.y > 0 && play.y < 1080,
          `the menu's first button is off screen: ${JSON.stringify(play)}`);
    await page.screenshot({ path: `${shots}/menu_resized_2400x1080.png` });
    const pointer = mousePointer(page, 1);
    await tap(page, pointer, play);
    await waitForDump(page, (x) => buttonCentre(x, 'SelectGame', 1) !== null,
                      'the category window after a tap at the new size');
    check(game.errors.length === 0, `console errors:\n${game.errors.join('\n')}`);
    await game.context.close();
  },

  async 'a phone held upright shows the turn-your-device notice, turned it shows the menu'(browser, url) {
    const phone = { viewport: { width: 360, height: 800 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
    const game = await openGame(browser, url, phone);
    const { page } = game;
    const turnNotice = (d) => d.objects.some((o) => o.path === 'Canvas/Turn Device/Panel' && o.activeInHierarchy);
    await waitForDump(page, (d) => d.screen.width === 1080 && d.screen.height === 2400 && turnNotice(d),
                      'the notice on a 1080 x 2400 portrait screen');
    await page.screenshot({ path: `${shots}/web_phone_upright.png` });
    await page.setViewportSize({ width: 800, height: 360 });
    await waitForDump(page, (d) => !turnNotice(d), 'the notice gone once turned');
    await page.screenshot({ path: `${shots}/web_phone_turned.png` });
    await waitForDump(page, menuShown, 'the menu once turned');
    check(game.errors.length === 0, `console errors:\n${game.errors.join('\n')}`);
    await game.context.close();
  },

  async 'screenshots at 1280 x 720 and on a 2400 x 1080 phone at 3 pixels per point'(browser, url) {
    for (const [name, options] of [
      ['1280x720', landscape],
      ['phone_2400x1080_dpr3', { viewport: { width: 800, height: 360 }, deviceScaleFactor: 3,
                                  hasTouch: true, isMobile: true }],
    ]) {
      const game = await openMenu(browser, url, options);
      const { page } = game;
      await page.waitForTimeout(3000);
      await page.screenshot({ path: `${shots}/web_menu_${name}.png` });
      const ratio = await pixelRatio(page);
      check(Math.abs(ratio - (options.deviceScaleFactor || 1)) < 0.01, `pixel ratio ${ratio}`);
      const pointer = options.hasTouch ? await touchPointer(page, ratio) : mousePointer(page, ratio);
      await openJigsaw(game, pointer);
      await page.screenshot({ path: `${shots}/web_jigsaw_${name}.png` });
      check(game.errors.length === 0, `console errors:\n${game.errors.join('\n')}`);
      await game.context.close();
    }
  },
};

const filter = process.argv[2] || '';
const server = await startServer(root, webDir);
const browser = await launch();
let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (!name.includes(filter)) continue;
  const started = Date.now();
  try {
    await test(browser, server.url);
    console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    ++failed;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
await browser.close();
server.stop();
console.log(failed ? `${failed} browser test(s) failed` : 'All browser tests passed');
process.exit(failed ? 1 : 0);
