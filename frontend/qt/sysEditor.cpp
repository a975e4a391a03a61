#include "frontend/qt/sysEditor.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <string_view>
#include <utility>

#include "config/line_breaks.h"
#include "editor/handed_files.h"
#include "editor/messages.h"
#include "editor/window_keys.h"
#include "frontend/qt/file_drop.h"
#include "frontend/qt/message_boxes.h"
#include "frontend/qt/window_fonts.h"
#include "look/window_layout.h"
#include "ui_sysEditor.h"

namespace {

// The file-name field's completion list holds the keyboard while it is open. Left open when Enter
// confirms the name, it would take the keys typed after the dialog has gone from the screen until
// the dialog is destroyed, and the first keys a user types in the editor would be lost. Only the
// dialog's own popups can be open while it runs.
class OpenFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void done(int result) override {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        QFileDialog::done(result);
    }
};

// Qt's names of the keys the editor's window gives a meaning of its own.
constexpr std::pair<Qt::Key, editor::WindowKey> kWindowKeys[] = {
    {Qt::Key_Escape, editor::WindowKey::Escape}, {Qt::Key_Tab, editor::WindowKey::Tab},
    {Qt::Key_Backtab, editor::WindowKey::Tab},   {Qt::Key_O, editor::WindowKey::LetterO},
    {Qt::Key_S, editor::WindowKey::LetterS},
};

editor::WindowKey WindowKeyOf(int key) {
    for (const auto& [qt_key, window_key] : kWindowKeys) {
        if (qt_key == key) {
            return window_key;
        }
    }
    return editor::WindowKey::Other;
}

Qt::Key QtKeyOf(editor::WindowKey key) {
    for (const auto& [qt_key, window_key] : kWindowKeys) {
        if (window_key == key) {
            return qt_key;
        }
    }
    return Qt::Key_unknown;
}

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<QString> RunDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

TSysCfgForm::TSysCfgForm(const translations::Catalogue& catalogue, platform::CodePage code_page,
                         QWidget* parent)
    : QWidget(parent),
      catalogue_(catalogue),
      ui_(std::make_unique<Ui::TSysCfgForm>()),
      chooser_(RunDialog),
      error_display_(
          [&catalogue](const QString& text) { ui::Present(ui::ErrorBox(catalogue, text)); }),
      message_box_([&catalogue](const std::string& text) {
          ui::Present(ui::MessageBox(
              catalogue, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
      }),
      // On Linux polkit places its dialog itself: the move needs no owner window.
      mover_(platform::SystemReplacingMove(platform::RightsPrompt::DesktopOnly)),
      // A program with no mover of its own (the portable download) hands none on, so that its
      // saves say at once why they cannot get the rights.
      commands_(*this, catalogue, code_page,
                mover_ ? platform::FileMover([this](const std::string& source,
                                                    const std::string& destination,
                                                    const platform::ReplacedFile& expected) {
                    return mover_(source, destination, expected);
                })
                       : platform::FileMover()) {
    ui_->setupUi(this);
    resize(look::layout::kClientWidth, look::layout::kClientHeight);
    ui_->vpnlTop->setFixedHeight(look::layout::kBarHeight);
    // TRANSLATORS: the button that reads system.cfg into the window; short, it sits in a bar.
    ui_->bLoad->setText(Text(catalogue.TranslateIn("button", "Load")));
    // TRANSLATORS: the button that writes the window's text into system.cfg; short, it sits in a
    // bar.
    ui_->bSave->setText(Text(catalogue.TranslateIn("button", "Save")));
    // As wide as the look has them, wider where a language's caption needs more room.
    ui_->bLoad->setFixedSize(ui_->bLoad->WidthFor(look::layout::kLoadWidth),
                             look::layout::kBarHeight);
    ui_->bSave->setFixedSize(ui_->bSave->WidthFor(look::layout::kSaveWidth),
                             look::layout::kBarHeight);
    setWindowTitle(QString::fromStdString(editor::messages::WindowCaption(catalogue)));
    setFont(ui::WindowFont());
    connect(ui_->bLoad, &QAbstractButton::clicked, this, &TSysCfgForm::bLoadClick);
    connect(ui_->bSave, &QAbstractButton::clicked, this, &TSysCfgForm::bSaveClick);
    // The buttons' keys as Qt's shortcuts, which find the letter under any keyboard layout and
    // match it with Control alone held. A click on a disabled button does nothing.
    for (const editor::CommandKey& command_key : editor::kCommandKeys) {
        QAbstractButton* button =
            command_key.action == editor::KeyAction::Load ? ui_->bLoad : ui_->bSave;
        connect(new QShortcut(QKeySequence(Qt::CTRL | QtKeyOf(command_key.key)), this),
                &QShortcut::activated, button, &QAbstractButton::click);
    }
    auto* file_drop =
        new FileDrop(this, [this](const QStringList& paths) { LoadHandedFiles(paths); });
    file_drop->Watch(*this);
    file_drop->Watch(*ui_->Memo1->viewport());
    // Key preview: the window sees every key before the control with the focus does.
    qApp->installEventFilter(this);
    ui_->Memo1->setFocus();
}

TSysCfgForm::~TSysCfgForm() = default;

void TSysCfgForm::SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

void TSysCfgForm::SetErrorDisplay(ErrorDisplay display) { error_display_ = std::move(display); }

void TSysCfgForm::SetMessageBox(editor::MessageSink box) { message_box_ = std::move(box); }

void TSysCfgForm::SetFileMover(platform::FileMover mover) { mover_ = std::move(mover); }

bool TSysCfgForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !IsFirstDeliveryHere(watched)) {
        return false;
    }
    return FormKeyDown(*static_cast<const QKeyEvent*>(event), watched == ui_->Memo1);
}

// A key that its first receiver ignores travels up to the parents; it counts once, where it
// arrives first: at the focused control inside this window, or at the window itself.
bool TSysCfgForm::IsFirstDeliveryHere(const QObject* watched) const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return watched == this;
    }
    return watched == focus && (focus == this || isAncestorOf(focus));
}

void TSysCfgForm::LoadHandedFiles(const QStringList& paths) {
    std::vector<std::string> full_paths;
    for (const QString& path : paths) {
        full_paths.push_back(QFileInfo(path).absoluteFilePath().toUtf8().toStdString());
    }
    editor::LoadHandedFiles(*this, commands_, full_paths);
}

void TSysCfgForm::bLoadClick() { commands_.Load(); }

void TSysCfgForm::bSaveClick() { commands_.Save(); }

bool TSysCfgForm::FormKeyDown(const QKeyEvent& key, bool in_text_area) {
    const Qt::KeyboardModifiers held = key.modifiers();
    switch (editor::ActionForKey(WindowKeyOf(key.key()),
                                 {.control = held.testFlag(Qt::ControlModifier),
                                  .shift = held.testFlag(Qt::ShiftModifier),
                                  .alt = held.testFlag(Qt::AltModifier)},
                                 in_text_area)) {
        case editor::KeyAction::Close:
            close();
            return false;
        case editor::KeyAction::KeepFocus:
            // Left to itself, Qt would insert the tab when it finds no other stop to go to.
            focusNextPrevChild(key.key() == Qt::Key_Tab);
            return true;
        case editor::KeyAction::Load:
        case editor::KeyAction::Save:
            // The shortcuts made in the constructor take these keys before any control sees them.
        case editor::KeyAction::None:
            return false;
    }
    return false;
}

QFileDialog& TSysCfgForm::MakeOpenDialog() {
    OpenDialog1 = std::make_unique<OpenFileDialog>(this);
    // Any name is accepted; a missing file is the read's to report.
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    return *OpenDialog1;
}

std::optional<std::string> TSysCfgForm::ChooseFile(const std::string& last_chosen) {
    QFileDialog& dialog = MakeOpenDialog();
    dialog.selectFile(
        QString::fromUtf8(last_chosen.data(), static_cast<qsizetype>(last_chosen.size())));
    const std::optional<QString> chosen = chooser_(dialog);
    // Nothing of the dialog may outlive it. Qt hides the file-name field's completion list only
    // when the field loses the focus, so a name confirmed with Enter while the list is open left
    // the list on the screen, taking the next keys and the next click; gone with the dialog, the
    // list can do neither.
    OpenDialog1.reset();
    if (!chosen) {
        return std::nullopt;
    }
    return chosen->toUtf8().toStdString();
}

void TSysCfgForm::ShowMessage(const std::string& text) { message_box_(text); }

void TSysCfgForm::ShowError(const std::string& text) {
    error_display_(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Block by block: the document's plain-text export would turn every no-break space into a blank
// and every line separator into a line break, changing bytes of the file that nobody edited. The
// blocks, one LF between each two, are split as a decoded file is.
config::LineList TSysCfgForm::TextLines() const {
    platform::Utf16Buffer text;
    for (QTextBlock block = ui_->Memo1->document()->begin(); block.isValid();
         block = block.next()) {
        if (block != ui_->Memo1->document()->begin()) {
            text.push_back(u'\n');
        }
        const QString line = block.text();
        text.insert(text.end(), line.utf16(), line.utf16() + line.size());
    }
    return config::SplitWrittenText(std::move(text));
}

void TSysCfgForm::ShowLines(const config::LineList& lines) {
    QString text;
    text.reserve(static_cast<qsizetype>(lines.TextLength() + lines.size()));
    for (std::u16string_view line : lines) {
        text.append(QStringView(line.data(), static_cast<qsizetype>(line.size())));
        text.append(u'\n');
    }
    ui_->Memo1->setPlainText(text);
}

void TSysCfgForm::SetSaveEnabled(bool enabled) { ui_->bSave->setEnabled(enabled); }

bool TSysCfgForm::AskYesNo(const std::string& question) {
    return ui::Ask(catalogue_, Text(question));
}
