#include "frontend/qt/message_boxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <string>

#include "editor/application_title.h"
#include "editor/messages.h"

namespace ui {
namespace {

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Qt wraps a box's text between words only, so a path or a name longer than a line would run out
// of the box. Inside a run of letters too wide for the narrowest box the text may also break after
// a folder's delimiter and, in a piece still too wide, after any letter: a zero-width space,
// unseen, marks each place. A run that fits keeps the English layout as it was.
constexpr int kWidestUnbrokenRun = 360;
constexpr QChar kBreak(0x200B);

bool JoinsThePrevious(const QString& text, qsizetype i) {
    return text[i].isLowSurrogate() || text[i].category() == QChar::Mark_NonSpacing ||
           text[i].category() == QChar::Mark_Enclosing;
}

class BreakableText {
public:
    explicit BreakableText(const QFontMetrics& metrics) : metrics_(metrics) {}

    QString operator()(const QString& text) const {
        QString result;
        QString run;
        for (const QChar letter : text) {
            if (letter.isSpace()) {
                result += Run(run) + letter;
                run.clear();
            } else {
                run += letter;
            }
        }
        return result + Run(run);
    }

private:
    bool TooWide(const QString& letters) const {
        return metrics_.horizontalAdvance(letters) > kWidestUnbrokenRun;
    }

    QString Run(const QString& run) const {
        if (!TooWide(run)) {
            return run;
        }
        QString result;
        QString piece;
        for (const QChar letter : run) {
            piece += letter;
            if (letter == u'/' || letter == u'\\') {
                result += Piece(piece) + kBreak;
                piece.clear();
            }
        }
        return result + Piece(piece);
    }

    // Where the language's own rules already let a line break (between the ideographs of
    // Chinese and Japanese text), they stay the only places: a break before "。" or "：" would
    // start a line with them. Only a stretch without such a place that is still too wide breaks
    // after any letter.
    QString Piece(const QString& piece) const {
        if (!TooWide(piece)) {
            return piece;
        }
        QString result;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, piece);
        qsizetype start = 0;
        while (start < piece.size()) {
            breaks.setPosition(start);
            qsizetype end = breaks.toNextBoundary();
            if (end <= start) {
                end = piece.size();
            }
            result += Letters(piece.mid(start, end - start));
            start = end;
        }
        return result;
    }

    QString Letters(const QString& stretch) const {
        if (!TooWide(stretch)) {
            return stretch;
        }
        QString result;
        for (qsizetype i = 0; i < stretch.size(); ++i) {
            if (i > 0 && !JoinsThePrevious(stretch, i)) {
                result += kBreak;
            }
            result += stretch[i];
        }
        return result;
    }

    QFontMetrics metrics_;
};

// The text as the box shows it, in the box's font.
QString Shown(const QString& text, const QWidget& box) {
    return BreakableText(box.fontMetrics())(
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The box settles its size while it is being shown; only then can it be centred.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
    }
};

}  // namespace

QString ApplicationTitle(const QString& program_path) {
    return QString::fromStdU16String(editor::ApplicationTitle(program_path.toStdU16String()));
}

Box MessageBox(const translations::Catalogue& catalogue, const QString& text) {
    return {ApplicationTitle(QApplication::applicationFilePath()), text, QMessageBox::NoIcon,
            Text(editor::messages::OkButton(catalogue))};
}

Box ErrorBox(const translations::Catalogue& catalogue, const QString& text) {
    return {ApplicationTitle(QApplication::applicationFilePath()), text, QMessageBox::Critical,
            Text(editor::messages::OkButton(catalogue))};
}

Box StyleNotFoundBox(const translations::Catalogue& catalogue, const QString& style_name) {
    return {Text(editor::messages::StyleErrorCaption(catalogue)),
            Text(editor::messages::StyleNotFoundText(catalogue, style_name.toStdString())),
            QMessageBox::Critical, Text(editor::messages::StyleErrorButton(catalogue))};
}

std::unique_ptr<QMessageBox> MakeBox(const Box& box) {
    auto dialog = std::make_unique<CentredMessageBox>(box.icon, box.title, QString());
    dialog->setText(Shown(box.text, *dialog));
    // Plain text: a path with '<' in it is a name, not markup.
    dialog->setTextFormat(Qt::PlainText);
    dialog->setWindowModality(Qt::ApplicationModal);
    QPushButton* button = dialog->addButton(box.button, QMessageBox::AcceptRole);
    dialog->setDefaultButton(button);
    dialog->setEscapeButton(button);
    return std::unique_ptr<QMessageBox>(dialog.release());
}

std::unique_ptr<QMessageBox> MakeQuestion(const translations::Catalogue& catalogue,
                                          const QString& text) {
    auto dialog = std::make_unique<CentredMessageBox>(
        QMessageBox::NoIcon, ApplicationTitle(QApplication::applicationFilePath()), QString());
    dialog->setText(Shown(text, *dialog));
    dialog->setTextFormat(Qt::PlainText);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->addButton(Text(editor::messages::YesButton(catalogue)), QMessageBox::YesRole);
    QPushButton* no =
        dialog->addButton(Text(editor::messages::NoButton(catalogue)), QMessageBox::NoRole);
    dialog->setDefaultButton(no);
    dialog->setEscapeButton(no);
    return std::unique_ptr<QMessageBox>(dialog.release());
}

void Present(const Box& box) { MakeBox(box)->exec(); }

bool Ask(const translations::Catalogue& catalogue, const QString& text) {
    const std::unique_ptr<QMessageBox> dialog = MakeQuestion(catalogue, text);
    dialog->exec();
    return dialog->buttonRole(dialog->clickedButton()) == QMessageBox::YesRole;
}

}  // namespace ui
