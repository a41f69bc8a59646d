#pragma once

#include "ansistring.h"
#include "tablegenerator.h"

#include <cstddef>
#include <string>
#include <string_view>

// Gmail shows a message longer than this only up to "[Message clipped]", with a link to the
// rest: the table of a larger message is cut. The size is of the message's HTML as sent.
constexpr std::size_t kGmailClipBytes = 102000;

// Whether Gmail would clip a message whose HTML is `bytes` long in `style`. The classic and
// email styles are the ones meant for mail; html5 is for pages, and says nothing.
bool GmailClips(OutputStyle style, std::size_t bytes);

// The command line's one line for such a message: its size, Gmail's clip, and what brings it
// under.
std::string GmailClipNote(std::size_t bytes);

// The character encoding a whole document declares: the encoding of the bytes it is saved in.
enum class DocumentCharset { Utf8, ShiftJis };

// The table (CP932, as GenerateTable writes it) inside a whole document of its style, CR LF
// line breaks as the table's. html5: an HTML5 page with the table as its body. classic and
// email: the skeleton mail clients expect, with the colour-scheme hints and the table centred
// in an outer layout table.
AnsiString TableDocument(std::string_view table, OutputStyle style, DocumentCharset charset);
