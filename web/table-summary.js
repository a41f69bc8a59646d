// What the page shows of a generated table: the start of the HTML, the preview's HTML when it
// is small enough, the cell colours and the errors. Made where the table was made (the page or
// the generator's worker), so that a large table's whole text need not cross over.

// The whole HTML as text, or null when the browser cannot hold that long a string.
export function htmlText(result) {
    try {
        return result.html;
    } catch (error) {
        if (error instanceof RangeError) return null;
        throw error;
    }
}

export function tableSummary(result, { shownCharacters, previewCharacters }) {
    const html = htmlText(result);
    // Too long a text: its start from the first bytes, which hold at least one character per three.
    const shown =
        html === null ? new TextDecoder().decode(result.utf8.subarray(0, 3 * shownCharacters), { stream: true }) : html;
    return {
        shown: shown.length > shownCharacters ? shown.slice(0, shownCharacters) : shown,
        htmlLength: html === null ? null : html.length,
        // true: the same text as `shown` (sent once: each copy across costs time).
        preview: html === null || html.length > previewCharacters ? null : html.length <= shownCharacters ? true : html,
        tooLarge: html === null, // Copy cannot take it; Download HTML can
        utf8Length: result.utf8.length,
        rows: result.rows,
        cols: result.cols,
        colors: result.colors,
        cellSize: result.cellSize,
        errors: result.errors,
        contrast: result.contrast,
        notes: result.notes,
        textWithoutForm: result.textWithoutForm,
    };
}
