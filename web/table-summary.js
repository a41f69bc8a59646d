// What the page shows of a generated table: the start of the HTML, the preview's HTML when it
// is small enough, the cell colours and the errors. Made where the table was made (the page or
// the generator's worker), so that a large table's whole text need not cross over.
export function tableSummary(result, { shownCharacters, previewCharacters }) {
    const { html } = result;
    return {
        shown: html.length > shownCharacters ? html.slice(0, shownCharacters) : html,
        htmlLength: html.length,
        // true: the same text as `shown` (sent once: each copy across costs time).
        preview: html.length > previewCharacters ? null : html.length <= shownCharacters ? true : html,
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
