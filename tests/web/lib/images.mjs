// Compares two PNGs in the browser's own decoder: how many pixels differ by more than a
// channel threshold, and the mean difference.
import { readFileSync } from 'node:fs';

export async function comparePngs(page, pathA, pathB, threshold = 40) {
  const a = readFileSync(pathA).toString('base64');
  const b = readFileSync(pathB).toString('base64');
  return page.evaluate(async ([a64, b64, limit]) => {
    async function pixels(b64png) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + b64png;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return { width: image.width, height: image.height,
               data: context.getImageData(0, 0, image.width, image.height).data };
    }
    const [pa, pb] = [await pixels(a64), await pixels(b64)];
    if (pa.width !== pb.width || pa.height !== pb.height) {
      return { sizeMismatch: `${pa.width}x${pa.height} vs ${pb.width}x${pb.height}` };
    }
    let differing = 0;
    let sum = 0;
    for (let i = 0; i < pa.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(pa.data[i + c] - pb.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > limit) ++differing;
    }
    const count = pa.data.length / 4;
    return { differingFraction: differing / count, meanDifference: sum / (count * 3) };
  }, [a, b, threshold]);
}
