// The whole document around a table, and where Gmail's clip starts.
#include "tabledocument.h"

#include <QtTest>

#include <string>

// Registering both enums lets QTest use them as data-table column types and read them back with
// QFETCH.
Q_DECLARE_METATYPE(OutputStyle)
Q_DECLARE_METATYPE(DocumentCharset)

class TestDocument : public QObject {
    Q_OBJECT

private slots:
    void gmailClips_data();
    void gmailClips();
    void document_data();
    void document();
};

// The rows probe the boundary. A size of exactly kGmailClipBytes does not clip, and one byte more
// does, for both Email and Classic. Html5 reports no clip even at fifty million bytes, so the
// answer depends on the style as well as on the byte count.
void TestDocument::gmailClips_data() {
    QTest::addColumn<OutputStyle>("style");
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<bool>("clips");
    QTest::newRow("email at the clip")
        << OutputStyle::Email << qulonglong(kGmailClipBytes) << false;
    QTest::newRow("email a byte over")
        << OutputStyle::Email << qulonglong(kGmailClipBytes + 1) << true;
    QTest::newRow("classic a byte over")
        << OutputStyle::Classic << qulonglong(kGmailClipBytes + 1) << true;
    QTest::newRow("classic small") << OutputStyle::Classic << qulonglong(918) << false;
    QTest::newRow("html5 is for pages") << OutputStyle::Html5 << qulonglong(50'000'000) << false;
}

void TestDocument::gmailClips() {
    QFETCH(OutputStyle, style);
    QFETCH(qulonglong, bytes);
    QFETCH(bool, clips);
    QCOMPARE(GmailClips(style, bytes), clips);
}

// Html5 expects the short meta charset form. Classic and Email expect the content="text/html;
// charset=..." form, and only those two count as mail styles in the checks below.
void TestDocument::document_data() {
    QTest::addColumn<OutputStyle>("style");
    QTest::addColumn<DocumentCharset>("charset");
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<bool>("mail");
    QTest::newRow("html5 utf-8") << OutputStyle::Html5 << DocumentCharset::Utf8
                                 << QByteArray("<meta charset=\"utf-8\">") << false;
    QTest::newRow("html5 Shift_JIS") << OutputStyle::Html5 << DocumentCharset::ShiftJis
                                     << QByteArray("<meta charset=\"Shift_JIS\">") << false;
    QTest::newRow("classic utf-8") << OutputStyle::Classic << DocumentCharset::Utf8
                                   << QByteArray("content=\"text/html; charset=utf-8\"") << true;
    QTest::newRow("email Shift_JIS")
        << OutputStyle::Email << DocumentCharset::ShiftJis
        << QByteArray("content=\"text/html; charset=Shift_JIS\"") << true;
}

// The table goes in unchanged, once; the document declares the encoding asked for and keeps the
// table's CR LF line breaks; a mail's has the colour-scheme hints and centres the table.
void TestDocument::document() {
    QFETCH(OutputStyle, style);
    QFETCH(DocumentCharset, charset);
    QFETCH(QByteArray, declared);
    QFETCH(bool, mail);
    TableSettings settings;
    settings.style = style;
    // The table is generated with the same style that the document receives, so TableDocument
    // wraps exactly the markup that style produces.
    const std::string table = GenerateTable(settings).html;
    const std::string text = TableDocument(table, style, charset);
    const QByteArray document(text.data(), qsizetype(text.size()));
    QVERIFY(document.startsWith("<!DOCTYPE html>\r\n<html lang=\"ja\""));
    QVERIFY(document.contains(">\r\n<head>\r\n"));
    QVERIFY(document.endsWith("</body>\r\n</html>\r\n"));
    // Counting the exact table bytes shows that the table went in verbatim, once, and was not
    // rewritten.
    QCOMPARE(document.count(QByteArray(table.data(), qsizetype(table.size()))), 1);
    QCOMPARE(document.count(declared), 1);
    // A single "charset" anywhere means that no second, conflicting declaration sits beside the
    // expected one.
    QCOMPARE(document.count("charset"), 1);
    // Equal counts mean that every line break in the document, the table's included, is CR LF. One
    // bare LF would make the first count larger.
    QCOMPARE(document.count("\n"), document.count("\r\n"));
    QCOMPARE(document.contains("<meta name=\"color-scheme\" content=\"light\">"), mail);
    QCOMPARE(document.contains("<html lang=\"ja\" style=\"color-scheme:light\">"), mail);
    // In the mail styles the table's opening tag must follow directly after a centred cell's line.
    QCOMPARE(document.contains("<TD align=\"center\">\r\n<TABLE"), mail);
}

QTEST_APPLESS_MAIN(TestDocument)
#include "test_document.moc"
