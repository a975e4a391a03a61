// The looks, read back pixel by pixel from the widgets rendered off the screen, against the
// colours and shapes the window is meant to show.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "frontend/qt/message_boxes.h"
#include "frontend/qt/rk_glass_button.h"
#include "frontend/qt/rk_vista_panel.h"
#include "frontend/qt/style_registry.h"
#include "frontend/qt/sysEditor.h"
#include "support/english.h"

namespace {

struct Colour {
    int r;
    int g;
    int b;
};

Colour Hex(unsigned rrggbb) {
    return {static_cast<int>(rrggbb >> 16 & 0xFF), static_cast<int>(rrggbb >> 8 & 0xFF),
            static_cast<int>(rrggbb & 0xFF)};
}

Colour Mix(Colour from, Colour to, double t) {
    return {static_cast<int>(from.r + (to.r - from.r) * t + 0.5),
            static_cast<int>(from.g + (to.g - from.g) * t + 0.5),
            static_cast<int>(from.b + (to.b - from.b) * t + 0.5)};
}

Colour PixelAt(const QImage& image, int x, int y) {
    const QColor colour = image.pixelColor(x, y);
    return {colour.red(), colour.green(), colour.blue()};
}

testing::AssertionResult Near(const QImage& image, int x, int y, Colour expected, int tolerance) {
    const Colour actual = PixelAt(image, x, y);
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is "
           << QColor(actual.r, actual.g, actual.b).name().toStdString() << ", expected about "
           << QColor(expected.r, expected.g, expected.b).name().toStdString();
}

testing::AssertionResult Exactly(const QImage& image, int x, int y, unsigned rrggbb) {
    return Near(image, x, y, Hex(rrggbb), 0);
}

// The bar as meant at its 27-pixel height: a profile from #FFFFFF on the top row to #8A8A8A on
// row 12, a step to #3D3D3D on row 13 brightening to #7B7B7B on row 26, averaged with a tint
// from #404040 at the left edge toward #49507A at the right.
Colour ExpectedBar(int x, int y, int width) {
    const Colour profile = y <= 12 ? Mix(Hex(0xFFFFFF), Hex(0x8A8A8A), y / 12.0)
                                   : Mix(Hex(0x3D3D3D), Hex(0x7B7B7B), (y - 13) / 13.0);
    const Colour tint = Mix(Hex(0x404040), Hex(0x49507A), static_cast<double>(x) / width);
    return Mix(profile, tint, 0.5);
}

QImage Render(QWidget* widget) { return widget->grab().toImage(); }

class Looks : public testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TSysCfgForm>(test_support::kEnglish,
                                              platform::CodePage::Windows1252());
        // Clicking Load opens the dialog; here the user always cancels it.
        form_->SetFileChooser([](QFileDialog&) { return std::optional<QString>(); });
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        CaptionsWithoutSmoothing();
    }

    // Smoothed letters blend into what lies beneath; unsmoothed, a caption's pixels are its colour
    // exactly, which is what these tests read.
    void CaptionsWithoutSmoothing() {
        for (TrkGlassButton* button : {Button("bLoad"), Button("bSave")}) {
            QFont font = button->font();
            font.setStyleStrategy(QFont::NoAntialias);
            button->setFont(font);
        }
    }

    TrkVistaPanel* Bar() const {
        return form_->findChild<TrkVistaPanel*>(QStringLiteral("vpnlTop"));
    }
    TrkGlassButton* Button(const char* name) const {
        return form_->findChild<TrkGlassButton*>(QString::fromLatin1(name));
    }
    QPlainTextEdit* Memo() const {
        return form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    }

    // What the bar shows beneath a button's pixel.
    Colour Beneath(TrkGlassButton* button, int x, int y) const {
        return PixelAt(Bar()->Picture(), button->x() + x, button->y() + y);
    }

    std::unique_ptr<TSysCfgForm> form_;
};

TEST_F(Looks, BarHasItsFrameProfileAndTint) {
    const QImage bar = Render(Bar());
    ASSERT_EQ(bar.size(), QSize(648, 27));
    for (int x = 0; x < bar.width(); x += 7) {
        EXPECT_TRUE(Exactly(bar, x, 0, 0x808080));
        EXPECT_TRUE(Exactly(bar, x, 26, 0x808080));
    }
    for (int y = 0; y < 27; ++y) {
        EXPECT_TRUE(Exactly(bar, 0, y, 0x808080));
        EXPECT_TRUE(Exactly(bar, 647, y, 0x808080));
    }
    // Left edge, right edge and middle, on every row inside the frame; behind the buttons too,
    // since the bar's own picture is what they are drawn over.
    for (int y = 1; y < 26; ++y) {
        for (int x : {1, 300, 646}) {
            EXPECT_TRUE(Near(Bar()->Picture(), x, y, ExpectedBar(x, y, 648), 2)) << "row " << y;
        }
    }
    EXPECT_TRUE(Near(bar, 300, 12, ExpectedBar(300, 12, 648), 2));
    EXPECT_TRUE(Near(bar, 300, 13, ExpectedBar(300, 13, 648), 2));
    EXPECT_GT(PixelAt(bar, 300, 12).r - PixelAt(bar, 300, 13).r, 30)
        << "no step between rows 12 and 13";
}

TEST_F(Looks, WideningTheWindowStretchesTheTint) {
    form_->resize(1000, 400);
    QTest::qWait(0);
    const QImage bar = Render(Bar());
    ASSERT_EQ(bar.width(), 1000);
    for (int y : {3, 20}) {
        EXPECT_TRUE(Near(bar, 1, y, ExpectedBar(1, y, 1000), 2));
        EXPECT_TRUE(Near(bar, 998, y, ExpectedBar(998, y, 1000), 2));
    }
}

enum class Action { None, Hover, Press, Click, ClickThenMove };

struct ButtonCase {
    const char* name;
    Action action;
    bool face;
    Colour tint;
    bool bevel;
    int caption_shift;
};

void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class ButtonLooks : public Looks, public testing::WithParamInterface<ButtonCase> {
protected:
    void Act(TrkGlassButton* button, Action action) {
        const QPoint inside(20, 14);
        switch (action) {
            case Action::None:
                break;
            case Action::Hover:
                QTest::mouseMove(button, inside);
                break;
            case Action::Press:
                QTest::mouseMove(button, inside);
                QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, inside);
                break;
            case Action::Click:
                QTest::mouseMove(button, inside);
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, inside);
                break;
            case Action::ClickThenMove:
                QTest::mouseMove(button, inside);
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, inside);
                QTest::mouseMove(button, inside + QPoint(1, 0));
                break;
        }
    }
};

// The captions' pure white pixels: where the letters are, whatever lies beneath them.
QRect WhiteCaption(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == 0xFFFFFFFFu) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST_P(ButtonLooks, FaceOutlineBevelAndCaptionOfEachState) {
    const ButtonCase& c = GetParam();
    TrkGlassButton* load = Button("bLoad");
    const QRect resting_caption = WhiteCaption(Render(load));
    Act(load, c.action);
    const QImage image = Render(load);
    const int w = image.width();
    const int h = image.height();
    ASSERT_EQ(image.size(), QSize(57, 27));

    // The corner pixel always shows the bar; the outline runs between the cut corners.
    EXPECT_TRUE(Near(image, 0, 0, Beneath(load, 0, 0), 0));
    const Colour edge = c.face ? Hex(0x585858) : Beneath(load, w / 2, 0);
    EXPECT_TRUE(Near(image, w / 2, 0, edge, 0));
    EXPECT_TRUE(Near(image, 0, h / 2, c.face ? Hex(0x585858) : Beneath(load, 0, h / 2), 0));
    EXPECT_TRUE(Near(image, w - 1, h - 4, c.face ? Hex(0x585858) : Beneath(load, w - 1, h - 4), 0));

    // Below the gloss, the face is the bar tinted about 28 % toward the state's colour.
    for (const QPoint at : {QPoint(4, h - 4), QPoint(w - 5, h - 5)}) {
        const Colour bar = Beneath(load, at.x(), at.y());
        EXPECT_TRUE(
            Near(image, at.x(), at.y(), c.face ? Mix(bar, c.tint, 0.28) : bar, c.face ? 4 : 0));
    }
    if (c.face) {
        const Colour glossless = Mix(Beneath(load, 4, 2), c.tint, 0.28);
        EXPECT_GT(PixelAt(image, 4, 2).r, glossless.r + 10) << "no white gloss on the upper half";
    }
    if (c.bevel) {
        EXPECT_TRUE(Exactly(image, 1, h / 2, 0x414141));
        EXPECT_TRUE(Exactly(image, w / 2, 1, 0x414141));
        EXPECT_TRUE(Exactly(image, w - 2, h / 2, 0x828282));
        EXPECT_TRUE(Exactly(image, w / 2, h - 2, 0x828282));
    }
    const QRect caption = WhiteCaption(image);
    ASSERT_FALSE(caption.isEmpty()) << "no #FFFFFF caption";
    EXPECT_EQ(caption, resting_caption.translated(c.caption_shift, c.caption_shift));
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ButtonLooks,
    testing::Values(
        ButtonCase{"Normal", Action::None, false, {}, false, 0},
        ButtonCase{"Hovered", Action::Hover, true, Hex(0xFFFFFF), false, 0},
        ButtonCase{"Pressed", Action::Press, true, Hex(0x232323), true, 1},
        ButtonCase{"NormalAfterAClickUntilThePointerMoves", Action::Click, false, {}, false, 0},
        ButtonCase{"HoveredOnceThePointerMoves", Action::ClickThenMove, true, Hex(0xFFFFFF), false,
                   0}),
    [](const testing::TestParamInfo<ButtonCase>& param_info) { return param_info.param.name; });

TEST_F(Looks, DisabledSaveShowsAGreyCaptionAndNothingElse) {
    TrkGlassButton* save = Button("bSave");
    ASSERT_FALSE(save->isEnabled());
    QTest::mouseMove(save, QPoint(20, 14));
    const QImage image = Render(save);
    EXPECT_TRUE(WhiteCaption(image).isEmpty());
    bool grey_caption = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            grey_caption |= image.pixel(x, y) == 0xFFC0C0C0u;
        }
    }
    EXPECT_TRUE(grey_caption) << "no #C0C0C0 caption";
    EXPECT_TRUE(Near(image, image.width() / 2, 0, Beneath(save, image.width() / 2, 0), 0));
    EXPECT_TRUE(Near(image, 4, image.height() - 4, Beneath(save, 4, image.height() - 4), 0));

    save->setEnabled(true);
    EXPECT_FALSE(WhiteCaption(Render(save)).isEmpty());
}

// The style reaches the text area, its scroll bar and the message boxes, never the bar or its
// buttons; so with it missing, those look just the same.
TEST_F(Looks, StyleColoursTheTextAreaAndBoxesButNotTheBar) {
    const QImage bar_before = Render(Bar());
    const QImage load_before = Render(Button("bLoad"));
    ui::RegisterBuiltInStyles();
    ASSERT_TRUE(ui::TrySetStyle(test_support::kEnglish, ui::CobaltXEMediaName()));
    form_ =
        std::make_unique<TSysCfgForm>(test_support::kEnglish, platform::CodePage::Windows1252());
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    CaptionsWithoutSmoothing();
    EXPECT_EQ(Render(Bar()), bar_before);
    EXPECT_EQ(Render(Button("bLoad")), load_before);

    for (int i = 0; i < 100; ++i) {
        Memo()->appendPlainText(QStringLiteral("key%1=value").arg(i));
    }
    const QImage memo = Render(Memo());
    EXPECT_TRUE(Exactly(memo, 0, 100, 0x183153));
    EXPECT_TRUE(Exactly(memo, 1, 100, 0x04060C));
    EXPECT_TRUE(Exactly(memo, memo.width() / 2, memo.height() - 10, 0x04070E));
    EXPECT_FALSE(WhiteCaption(memo).isEmpty()) << "no #FFFFFF text";

    // Scrolled to the end: the thumb sits at the bottom, the track shows above it.
    const QImage bar = Render(Memo()->verticalScrollBar());
    EXPECT_EQ(bar.width(), 17);
    EXPECT_TRUE(Exactly(bar, bar.width() / 2, 20, 0x020408));
    bool arrow = false;
    for (int y = 0; y < 17; ++y) {
        arrow |= bar.pixel(bar.width() / 2, y) == 0xFF4C6D8Fu;
    }
    EXPECT_TRUE(arrow) << "no #4C6D8F arrow";
    int thumb_top = -1;
    for (int y = 17; y < bar.height() && thumb_top < 0; ++y) {
        thumb_top = bar.pixel(bar.width() / 2, y) == 0xFF254871u ? y : -1;
    }
    ASSERT_GE(thumb_top, 0) << "no thumb outlined in #254871";
    EXPECT_TRUE(Near(bar, 3, thumb_top + 1, Hex(0x3E5B7F), 6));
    EXPECT_TRUE(Near(bar, bar.width() - 4, thumb_top + 1, Hex(0x00315B), 6));

    const auto box =
        ui::MakeBox(ui::MessageBox(test_support::kEnglish, QStringLiteral("File saved.")));
    const QImage body = Render(box.get());
    EXPECT_TRUE(Exactly(body, 3, 3, 0x010101));
}

}  // namespace
