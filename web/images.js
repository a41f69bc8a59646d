// The colour grid as pixels: one flat square per cell, in exactly the colours the generator
// gave (a canvas fill of an opaque sRGB colour is stored unchanged).

function hexColor(rgb) {
    return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
}

// Draws result's grid into canvas at cellPx pixels per cell, resizing the canvas to fit.
export function drawGrid(canvas, result, cellPx) {
    const { rows, cols, colors } = result;
    canvas.width = Math.max(1, cols * cellPx);
    canvas.height = Math.max(1, rows * cellPx);
    const context = canvas.getContext('2d', { alpha: false });
    context.imageSmoothingEnabled = false;
    for (let row = 0; row < rows; row++) {
        for (let col = 0; col < cols; col++) {
            context.fillStyle = hexColor(colors[row * cols + col]);
            context.fillRect(col * cellPx, row * cellPx, cellPx, cellPx);
        }
    }
}

// The grid as a PNG file at result.cellSize pixels per cell.
export function gridPng(result) {
    const canvas = document.createElement('canvas');
    drawGrid(canvas, result, result.cellSize);
    return new Promise((resolve, reject) => {
        canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('toBlob gave no PNG'))), 'image/png');
    });
}
