// One finger or the mouse, in the game's screen pixels (the dump's), turned into CSS pixels.
// Touches go through the DevTools protocol: real touch events, as a phone sends them.

export async function touchPointer(page, ratio) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x / ratio, y: p.y / ratio, id: 1 }],
  });
  return {
    down: (p) => send('touchStart', p),
    move: (p) => send('touchMove', p),
    up: (p) => send('touchEnd', p),
  };
}

export function mousePointer(page, ratio) {
  return {
    down: async (p) => {
      await page.mouse.move(p.x / ratio, p.y / ratio);
      await page.mouse.down();
    },
    move: (p) => page.mouse.move(p.x / ratio, p.y / ratio),
    up: async (p) => {
      await page.mouse.move(p.x / ratio, p.y / ratio);
      await page.mouse.up();
    },
  };
}

// Waits a few animation frames, so the game has seen what was sent.
export function frames(page, count = 2) {
  return page.evaluate((n) => new Promise((resolve) => {
    const step = () => (n-- <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

export async function tap(page, pointer, p) {
  await pointer.down(p);
  await frames(page);
  await pointer.up(p);
  await frames(page);
}

// Press, `moves` steps to `to`, release: one step per frame, as a finger moves.
export async function drag(page, pointer, from, to, moves = 6) {
  await pointer.down(from);
  await frames(page);
  for (let i = 1; i <= moves; ++i) {
    await pointer.move({ x: from.x + ((to.x - from.x) * i) / moves,
                         y: from.y + ((to.y - from.y) * i) / moves });
    await frames(page, 1);
  }
  await pointer.up(to);
  await frames(page);
}
