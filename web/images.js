// The colour grid as pixels: one flat square per cell, in exactly the colours the generator
// gave. The pixels are written as bytes (ImageData), so no colour text is parsed and nothing
// is blended; an opaque canvas keeps them unchanged.

// result's grid at cellPx pixels per cell.
function gridPixels(result, cellPx) {
    const { rows, cols, colors } = result;
    const width = Math.max(1, cols * cellPx);
    const height = Math.max(1, rows * cellPx);
    const image = new ImageData(width, height);
    const pixels = new Uint32Array(image.data.buffer); // RGBA bytes, read as one word per pixel
    const littleEndian = new Uint8Array(new Uint16Array([1]).buffer)[0] === 1;
    for (let row = 0; row < rows; row++) {
        // One line of the row, then copied down the cell's height.
        const top = row * cellPx * width;
        for (let col = 0; col < cols; col++) {
            const rgb = colors[row * cols + col];
            const r = (rgb >> 16) & 255,
                g = (rgb >> 8) & 255,
                b = rgb & 255;
            const word = littleEndian
                ? ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0
                : ((r << 24) | (g << 16) | (b << 8) | 255) >>> 0;
            pixels.fill(word, top + col * cellPx, top + (col + 1) * cellPx);
        }
        for (let line = 1; line < cellPx; line++) pixels.copyWithin(top + line * width, top, top + width);
    }
    return image;
}

// Draws result's grid into canvas at cellPx pixels per cell, resizing the canvas to fit.
export function drawGrid(canvas, result, cellPx) {
    const image = gridPixels(result, cellPx);
    if (canvas.width !== image.width) canvas.width = image.width;
    if (canvas.height !== image.height) canvas.height = image.height;
    canvas.getContext('2d', { alpha: false }).putImageData(image, 0, 0);
}

// The grid as a PNG file at result.cellSize pixels per cell.
export function gridPng(result) {
    const canvas = document.createElement('canvas');
    drawGrid(canvas, result, result.cellSize);
    return new Promise((resolve, reject) => {
        canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('toBlob gave no PNG'))), 'image/png');
    });
}
