// What is wrong with a setting of a link or of a box, said in the page's language: built from
// the generator's fault and the option's kind of value rather than taken from the generator's
// message, which is the command line's English.
import { text } from './texts.js';

const ACCEPTED = {
    'whole-number': 'acceptWholeNumber',
    length: 'acceptLength',
    color: 'acceptColour',
    'text-color': 'acceptTextColour',
    choice: 'acceptChoice',
    ratio: 'acceptRatio',
    text: 'acceptText',
};

// What an option's value may be, e.g. "1 から 30 までの整数"; `description` is the generator's.
export function acceptedText(language, option, description) {
    const key = ACCEPTED[option.kind];
    if (!key) return '';
    if (option.kind === 'choice') return text(language, key, option.choices.join(text(language, 'choiceSeparator')));
    return text(language, key, option.min, option.max, description.readableContrast);
}

// One line for an error of the generator ({ name, fault, value, ... }), `description` being the
// generator's description of its settings ({ options, rules, readableContrast }).
export function settingError(language, error, description) {
    const option = description.options.find((o) => o.name === error.name);
    switch (option ? error.fault : 'unknown') {
        case 'breaks-rule':
            return text(language, 'errorBreaksRule', error.needs, error.needsValue, error.given);
        case 'takes-no-value':
            return text(language, 'errorTakesNoValue', error.name);
        case 'needs-value':
            return text(language, 'errorNeedsValue', error.name, option.valueName);
        case 'not-accepted':
            // A colour CSS reads that a cell cannot show: translucent, or the text's own colour.
            if (error.reason === 'alpha') return text(language, 'errorColourAlpha', error.value, error.alpha);
            if (error.reason === 'transparent') return text(language, 'errorColourTransparent', error.value);
            if (error.reason === 'currentcolor') return text(language, 'errorCurrentColour', error.value);
            return text(language, 'errorNotAccepted', error.value, acceptedText(language, option, description));
        default:
            return text(language, 'errorUnknown');
    }
}
