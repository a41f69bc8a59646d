// What of a table's parsed markup may reach the preview: the table and the cell text's
// formatting, and nothing that has the browser fetch, look up, connect to or navigate to a
// host. The frame's sandbox and CSP stop scripts and loads, but not a frame's preconnect, a
// link's DNS prefetch or a click that navigates the frame away. Owns the lists of what is kept
// and the walk; the preview calls it on each tree it parses, before the tree reaches the frame.
// The HTML box and the downloads keep the markup as written.

const HTML = 'http://www.w3.org/1999/xhtml';

// Elements that format text or make the table, kept with their kept attributes. An <a> stays
// as formatting without its href; an <img> stays for its alt text and size, without its source.
const ELEMENTS = new Set(
    (
        'a abbr address b bdi bdo big blockquote br caption center cite code col colgroup dd del dfn ' +
        'div dl dt em font h1 h2 h3 h4 h5 h6 hr i img ins kbd li mark nobr ol p pre q rp rt ruby s ' +
        'samp small span strike strong sub sup table tbody td tfoot th thead time tr tt u ul var wbr'
    ).split(' '),
);

// Elements whose content is no text to show, or that load or embed something: dropped with
// their content. Any other element left out gives way to its content.
const DROPPED = new Set(
    (
        'applet area audio base button canvas dialog embed fencedframe frame frameset head iframe input ' +
        'link map meta noembed noframes noscript object param picture portal script select source style ' +
        'template textarea title track video xmp'
    ).split(' '),
);

// Attributes that format, none of whose values is a URL or a script.
const ATTRIBUTES = new Set(
    (
        'abbr align alt axis bgcolor border bordercolor cellpadding cellspacing char charoff class clear ' +
        'color colspan compact datetime dir face frame headers height hidden hspace id lang noshade ' +
        'nowrap reversed rowspan rules scope size span start style summary title translate type valign ' +
        'value vspace width'
    ).split(' '),
);

// A style that could name a resource: url(), image(), image-set(), src(), cross-fade(),
// element(), expression(), @import, or a backslash (an escape can spell any of them).
const UNSAFE_STYLE = /url\s*\(|image(?:-set)?\s*\(|src\s*\(|cross-fade|element\s*\(|expression|@import|\\/i;

// Leaves in root (an element of a document that loads nothing) only what the lists keep. One
// query for the elements, in document order, and no walk over the text between them: a
// 30 x 30 table is done in about a millisecond.
export function defang(root) {
    for (const element of root.querySelectorAll('*')) {
        const name = element.localName;
        if (element.namespaceURI !== HTML || DROPPED.has(name)) {
            element.remove(); // svg and math too: their links and images take URLs
        } else if (!ELEMENTS.has(name)) {
            element.replaceWith(...element.childNodes); // its children come later in the list
        } else if (element.hasAttributes()) {
            for (const attribute of element.getAttributeNames()) {
                if (
                    !ATTRIBUTES.has(attribute) ||
                    (attribute === 'style' && UNSAFE_STYLE.test(element.getAttribute(attribute)))
                )
                    element.removeAttribute(attribute);
            }
        }
    }
}
