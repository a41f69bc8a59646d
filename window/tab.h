#pragma once

#include "tablegenerator.h"
#include "ui_tab.h"

#include <QWidget>

#include <cstddef>

class OutputChoices;
class ShownNotice;
class SpokenNotice;
class TColorDialog;
class TPanel;

class TForm1 : public QWidget, public Ui_TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // Rebuilds the output from the controls, and the preview when RedrawPreview is set.
    void html_edit(QObject *Sender);
    // The controls' settings as the generator takes them; `textWithoutForm`, when given, gets
    // the number of the cell text's characters that CP932 lacks, which go in as "?".
    TableSettings tableSettings(std::size_t *textWithoutForm = nullptr) const;
    // What the window says while the cell text has characters without a CP932 form: "2
    // characters have no Shift-JIS form and were written as ?" (empty while it has none).
    QString textLossMessage() const { return m_textLossMessage; }

    // The output's style, interpolation and text colour, picked in the output box's menu.
    OutputChoices *outputChoices() const { return m_choices; }

    bool redrawPreview() const { return RedrawPreview; }
    bool useHeaderCells() const { return UseHeaderCells; }

public slots:
    void FormCreate(QObject *Sender);
    void scbClick(QObject *Sender);
    void tc1bClick(QObject *Sender);
    void tc2bClick(QObject *Sender);
    void ecbClick(QObject *Sender);
    void kariChange(QObject *Sender);
    void habaChange(QObject *Sender);
    void takasaChange(QObject *Sender);
    void yohakuChange(QObject *Sender);
    void haba_taniChange(QObject *Sender);
    void takasa_taniChange(QObject *Sender);
    void keisenChange(QObject *Sender);
    void tate_bChange(QObject *Sender);
    void yoko_bChange(QObject *Sender);
    void CheckBox1Click(QObject *Sender);
    void haba_udClick(QObject *Sender, TUDBtnType Button);
    void takasa_udClick(QObject *Sender, TUDBtnType Button);
    void k_haba_udClick(QObject *Sender, TUDBtnType Button);
    void yohaku_udClick(QObject *Sender, TUDBtnType Button);
    void Button2Click(QObject *Sender);

private:
    void applyLook();
    // Moves the captions of the middle rows and their boxes apart for longer captions.
    void makeRoomForCaptions();
    void bindEvents();
    void pickColor(TPanel *swatch, QObject *Sender);
    void addOutputChoices();
    // The colour grid of the table shown, as PNG and SVG on the clipboard.
    void copyGridImage();
    // Each colour button tells a screen reader the colour of its swatch.
    void describeColorButtons();
    // The change handlers end here: the flag first, then the generator.
    void regenerate(bool redraw, QObject *Sender);
    // Says the output's size at Copy and in the output menu, and Gmail's clip once passed.
    void showOutputSize(std::size_t bytes, OutputStyle style);
    // Says how many characters of the cell text went in as "?", when that number changes.
    void showTextLoss(std::size_t withoutForm);

    TColorDialog *CD1 = nullptr;
    OutputChoices *m_choices = nullptr;
    // Confirms a copy to a screen reader, and says the other news of the window.
    SpokenNotice *m_copyNotice = nullptr;
    // Shows the same confirmation at the Copy button for a moment.
    ShownNotice *m_copyShown = nullptr;
    // Shows at the cell text box, for a moment, that characters of it went in as "?"; the
    // box's hint and description keep saying it while they do.
    ShownNotice *m_textLossShown = nullptr;
    QString m_textLossMessage;
    QString m_kariHint, m_kariDescription;
    QString m_copyHint, m_copyDescription;
    bool m_gmailClips = false; // the output is a mail style's, larger than Gmail shows
    // Whether the next html_edit repaints the preview, and whether cells are TH.
    bool RedrawPreview = false;
    bool UseHeaderCells = false;
    // Kept between calls only so that its buffers are reused.
    GeneratedTable m_table;
};
