// What a player sees in an inspector dump: windows, buttons and a jigsaw board's pieces.

function componentOf(object, type) {
  return (object.components || []).find((c) => c.type === type) || null;
}

// UI components carry the object's screen rect (x, y, w, h; top-left origin).
function screenRectOf(object) {
  const withRect = (object.components || []).find((c) => c.screenRect);
  return withRect ? withRect.screenRect : null;
}

export function windows(dump) {
  const prefix = 'Canvas/UIRoot/';
  return dump.objects.filter((o) => o.path.startsWith(prefix) && o.active &&
                                    !o.path.slice(prefix.length).includes('/'))
      .map((o) => o.path.slice(prefix.length));
}

// Centre (screen pixels, top-left origin) of the active button bound to `operation`.
export function buttonCentre(dump, operation, argument) {
  for (const object of dump.objects) {
    const button = componentOf(object, 'Button');
    const rect = screenRectOf(object);
    if (!object.activeInHierarchy || !button || !rect) continue;
    const bound = (button.bindings || []).some(
        (b) => b.operation === operation && (argument === undefined || b.argument === argument));
    if (bound) {
      const [x, y, w, h] = rect;
      return { x: x + w / 2, y: y + h / 2 };
    }
  }
  return null;
}

function mainCamera(dump) {
  for (const object of dump.objects) {
    const camera = componentOf(object, 'Camera');
    if (camera && camera.fields && camera.fields.isMain) {
      return { size: camera.orthographicSize, x: object.worldPosition[0], y: object.worldPosition[1] };
    }
  }
  return null;
}

// The jigsaw board as tests/e2e/jigsaw reads it: loose and placed pieces, cell size, camera.
export function jigsawBoard(dump) {
  const board = { loose: [], placed: 0, gameover: false, buttons: [], found: false };
  for (const object of dump.objects) {
    const jigsaw = componentOf(object, 'Board_Puzzle');
    if (jigsaw) {
      board.cellX = jigsaw.fields.sizeCellX;
      board.cellY = jigsaw.fields.sizeCellY;
      board.gameover = jigsaw.fields.gameover;
      board.found = true;
    }
    if (object.activeInHierarchy && componentOf(object, 'Button') && screenRectOf(object)) {
      board.buttons.push(screenRectOf(object));
    }
  }
  // A piece's display quad is its first child, right after it in the dump.
  const objects = dump.objects;
  for (let i = 0; i + 1 < objects.length; ++i) {
    const cell = componentOf(objects[i], 'Cell');
    if (!cell || !objects[i].activeInHierarchy || !objects[i + 1].path.endsWith('/CellQuad')) continue;
    const centre = objects[i + 1].worldPosition;
    const right = cell.fields.rightPos;
    const piece = { path: objects[i].path, centre, right };
    if (centre[2] === -1 && centre[0] === right[0] && centre[1] === right[1]) ++board.placed;
    else board.loose.push(piece);
  }
  board.camera = mainCamera(dump);
  board.screen = { width: dump.screen.width, height: dump.screen.height };
  return board.found && board.camera ? board : null;
}

export function toScreen(board, world) {
  const { camera, screen } = board;
  const perUnit = screen.height / (2 * camera.size);
  return { x: screen.width / 2 + (world[0] - camera.x) * perUnit,
           y: screen.height / 2 - (world[1] - camera.y) * perUnit };
}

// A point of the piece's cell that no piece in front of it covers and no button lies over.
export function freePoint(board, index) {
  const piece = board.loose[index];
  const half = [board.cellX / 2, board.cellY / 2];
  // A nearer piece's tabs reach up to 0.34 of a cell past its cell.
  const reach = [board.cellX * 0.35 + 1, board.cellY * 0.35 + 1];
  for (let gy = 0; gy < 5; ++gy) {
    for (let gx = 0; gx < 5; ++gx) {
      // From the centre outwards, within 0.12 of a cell: a socket bites up to 0.34 of a cell
      // into a piece, and there the piece is not there to press.
      const fx = (((gx + 2) % 5) - 2) * 0.06;
      const fy = (((gy + 2) % 5) - 2) * 0.06;
      const point = [piece.centre[0] + fx * 2 * half[0], piece.centre[1] + fy * 2 * half[1], piece.centre[2]];
      let covered = board.loose.some((o, other) => other !== index && o.centre[2] < piece.centre[2] &&
          Math.abs(point[0] - o.centre[0]) <= half[0] + reach[0] &&
          Math.abs(point[1] - o.centre[1]) <= half[1] + reach[1]);
      const s = toScreen(board, point);
      covered = covered || board.buttons.some(([bx, by, bw, bh]) =>
          s.x >= bx - 4 && s.y >= by - 4 && s.x <= bx + bw + 4 && s.y <= by + bh + 4);
      if (!covered && s.x > 2 && s.y > 2 && s.x < board.screen.width - 2 && s.y < board.screen.height - 2) {
        return point;
      }
    }
  }
  return null;
}
