#include "tabledocument.h"

#include <string>

namespace {

std::string_view charsetName(DocumentCharset charset) {
    return charset == DocumentCharset::ShiftJis ? "Shift_JIS" : "utf-8";
}

// The cell text is whatever the person typed; the program's own texts are Japanese.
constexpr std::string_view kDoctype = "<!DOCTYPE html>\r\n";

AnsiString page(std::string_view table, DocumentCharset charset) {
    AnsiString out(kDoctype);
    out += "<html lang=\"ja\">\r\n<head>\r\n";
    out += "<meta charset=\"";
    out += charsetName(charset);
    out += "\">\r\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
           "<title>Marovel</title>\r\n"
           "</head>\r\n"
           "<body>\r\n";
    out += table;
    out += "\r\n</body>\r\n</html>\r\n";
    return out;
}

// Mail readers keep only what is inside <body> and lay a message out in a frame of their own:
// a layout table of the reader's width (attributes, which every reader honours) centres the
// gradient. The colour-scheme tag and the root's color-scheme property ask the readers that
// honour one of them (Apple Mail takes the property on the root only) to show the cells' own
// colours in dark mode; the others recolour as they like.
AnsiString mail(std::string_view table, DocumentCharset charset) {
    AnsiString out(kDoctype);
    out += "<html lang=\"ja\" style=\"color-scheme:light\">\r\n<head>\r\n";
    out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
    out += charsetName(charset);
    out += "\">\r\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
           "<meta name=\"color-scheme\" content=\"light\">\r\n"
           "<meta name=\"supported-color-schemes\" content=\"light\">\r\n"
           "<title>Marovel</title>\r\n"
           "</head>\r\n"
           "<body>\r\n"
           "<TABLE role=\"presentation\" width=\"100%\" border=\"0\" cellspacing=\"0\" "
           "cellpadding=\"0\">\r\n"
           "<TR>\r\n"
           "<TD align=\"center\">\r\n";
    out += table;
    out += "\r\n</TD>\r\n</TR>\r\n</TABLE>\r\n</body>\r\n</html>\r\n";
    return out;
}

} // namespace

bool GmailClips(OutputStyle style, std::size_t bytes) {
    return style != OutputStyle::Html5 && bytes > kGmailClipBytes;
}

std::string GmailClipNote(std::size_t bytes) {
    return "the HTML is " + std::to_string(bytes) + " bytes; Gmail clips a message above " +
           std::to_string(kGmailClipBytes) +
           " bytes (\"[Message clipped]\"): fewer cells, a shorter text or the classic style "
           "make it smaller";
}

AnsiString TableDocument(std::string_view table, OutputStyle style, DocumentCharset charset) {
    return style == OutputStyle::Html5 ? page(table, charset) : mail(table, charset);
}
