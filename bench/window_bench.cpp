// Loading a 1 MiB config of 20,000 lines into the editor window, next to filling the same text
// area with the same text directly: what reading and decoding the file add.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <string>

#include "config/codec.h"
#include "frontend/qt/rk_glass_button.h"
#include "frontend/qt/sysEditor.h"
#include "ratio_reporter.h"
#include "translations/catalogue.h"

namespace {

// 1 MiB over 20,000 lines gives 1,048,576 / 20,000 = 52 bytes a line in integer division.
constexpr int kLines = 20000;
constexpr std::size_t kBytes = 1u << 20;

config::LineList ConfigLines() {
    config::LineList lines;
    // 52 - 2 = 50 characters, leaving room for the CR LF each line takes when stored, so the text
    // comes to 20,000 × 52 = 1,040,000 bytes.
    const std::size_t line_length = kBytes / kLines - 2;
    for (int i = 0; i < kLines; ++i) {
        const std::string number = std::to_string(i);
        // The digits are ASCII, so copying them one char at a time into char16_t keeps their
        // values.
        std::u16string line = u"option_" + std::u16string(number.begin(), number.end()) + u"=";
        line.resize(line_length, static_cast<char16_t>(u'a' + i % 26));
        lines.push_back(line);
    }
    return lines;
}

// Every line, the last included, is followed by '\n'.
QString AsText(const config::LineList& lines) {
    QString text;
    for (std::u16string_view line : lines) {
        text.append(QStringView(line.data(), static_cast<qsizetype>(line.size())));
        text.append(u'\n');
    }
    return text;
}

void FillTextArea(benchmark::State& state) {
    // Built before the loop, so only setPlainText is timed.
    const QString text = AsText(ConfigLines());
    const translations::Catalogue english;
    TSysCfgForm form(english, platform::CodePage::Windows1252());
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    for (auto _ : state) {
        memo->setPlainText(text);
    }
}

void LoadIntoWindow(benchmark::State& state) {
    // The folder and the file in it go away when this goes out of scope at the end of the
    // benchmark.
    QTemporaryDir folder;
    const std::string path = (folder.path() + QStringLiteral("/system.cfg")).toStdString();
    const platform::Bytes stored =
        config::EncodeConfigLines(ConfigLines(), platform::CodePage::Windows1252());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()),
               static_cast<std::streamsize>(stored.size()));
    const translations::Catalogue english;
    TSysCfgForm form(english, platform::CodePage::Windows1252());
    // The chooser hands back the file's path with no dialog, so each click of Load reads that
    // file.
    form.SetFileChooser([&](QFileDialog&) { return std::optional(QString::fromStdString(path)); });
    auto* load = form.findChild<TrkGlassButton*>(QStringLiteral("bLoad"));
    for (auto _ : state) {
        load->click();
    }
}

// Repetitions in random order, so that a slow spell of the machine hits both alike.
BENCHMARK(FillTextArea)->Repetitions(6)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIntoWindow)->Repetitions(6)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    // Set before QApplication is made, as the platform plugin is chosen then; the benchmark then
    // needs no display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    // QApplication has already taken its own options out of argc and argv, so Google Benchmark
    // sees only the rest.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({"FillTextArea"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
