// The line the window shows while the cell text holds characters that Shift-JIS (CP932) lacks:
// the table is made in CP932, so each of them went in as "?". It comes and goes with them, in
// the cell text box's hint and description and, for a moment, under the box.
#include "activewindow.h"
#include "shownnotice.h"
#include "spokennotice.h"
#include "tab.h"
#include "windowtestmain.h"

#include <QToolTip>
#include <QTranslator>

#include <memory>

class TestTextLoss : public QObject {
    Q_OBJECT

public:
    explicit TestTextLoss(const QString &) {}

private slots:
    void init();
    void cleanup();
    void comesAndGoesWithTheText_data();
    void comesAndGoesWithTheText();

private:
    const ShownNotice *notice() const { return m_form->kari->findChild<ShownNotice *>(); }

    TForm1 *m_form = nullptr;
    std::unique_ptr<QTranslator> m_english;
};

void TestTextLoss::init() {
    QTRY_VERIFY(!QToolTip::isVisible()); // the last test's tip gone
}

void TestTextLoss::cleanup() {
    QToolTip::hideText();
    delete m_form;
    m_form = nullptr;
    if (m_english)
        QCoreApplication::removeTranslator(m_english.get());
    m_english.reset();
}

void TestTextLoss::comesAndGoesWithTheText_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line"); // empty: none while the text is there

    QTest::newRow("euro and emoji")
        << true << QStringLiteral("€ 😀")
        << QStringLiteral("2 characters have no Shift-JIS form and were written as ?");
    QTest::newRow("one") << true << QStringLiteral("a𠮷b")
                         << QStringLiteral(
                                "1 character has no Shift-JIS form and was written as ?");
    QTest::newRow("Japanese") << false << QStringLiteral("€€€<b>見本</b>")
                              << QStringLiteral("シフトJIS にない文字 3 個を ? にしました");
    // A wave dash and a minus sign have a form (the full-width ones), and a "?" is one.
    QTest::newRow("mapped, not lost") << true << QStringLiteral("〜−?") << QString();
}

void TestTextLoss::comesAndGoesWithTheText() {
    QFETCH(bool, english);
    QFETCH(QString, text);
    QFETCH(QString, line);
    if (english) {
        m_english = std::make_unique<QTranslator>();
        QVERIFY(m_english->load(QStringLiteral(":/i18n/marovel_en.qm")));
        QCoreApplication::installTranslator(m_english.get());
    }
    m_form = new TForm1;
    QVERIFY(ShowActive(*m_form));
    TEdit *box = m_form->kari;
    const QString hint = box->toolTip();
    const QString description = box->accessibleDescription();
    QVERIFY(m_form->textLossMessage().isEmpty());

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // As a paste over the whole text: one edit.
    box->selectAll();
    box->insert(text);
    QCOMPARE(box->text(), text);
    QCOMPARE(m_form->textLossMessage(), line);
    if (line.isEmpty()) {
        QCOMPARE(box->toolTip(), hint);
        QCOMPARE(box->accessibleDescription(), description);
        return;
    }
    // The box's own hint and description carry the line; nothing in the window moves.
    QCOMPARE(box->toolTip(), hint + QLatin1Char('\n') + line);
    QCOMPARE(box->accessibleDescription(), description + QLatin1Char('\n') + line);
    QCOMPARE(notice()->message(), line);
    QCOMPARE(m_form->findChild<SpokenNotice *>()->message(), line);
    // Said at once under the box, unless a later key already hid it.
    QVERIFY(notice()->remainingTime() > 0);

    // Gone with the characters.
    box->SetText("\x81\x99"); // ☆
    QVERIFY(m_form->textLossMessage().isEmpty());
    QCOMPARE(box->toolTip(), hint);
    QCOMPARE(box->accessibleDescription(), description);
}

MAROVEL_WINDOW_TEST_MAIN(TestTextLoss)
#include "test_textloss.moc"
