// The first opening of the language menu with the shipped file and with 10,000 files. Switching
// languages in the real main window, offscreen: Czech to English and back with the
// shipped English file, with a generated file of 5,000 entries and with files of 1 GB (the
// shipped texts followed by NULs, and a text that runs on, which is refused), and registering a
// folder of 1,000 small language files. Repainting is not part of the switches' figures: no
// events are processed. The 1 GB cases also count how far the process's peak memory grew beyond
// what the window had made it (run each alone, with --benchmark_filter, for that figure to mean
// it).

#include "base/exception.h"
#include "forms/forms.h"
#include "forms/qt/qt_backend.h"
#include "forms/qt/qt_peers.h"
#include "l10n/language_manager.h"
#include "platform/langid.h"
#include "ui/kvintor_calculator.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// A message means a failed switch or start: the figures would be of something else.
void AbortOnMessage(const TMessageBoxRequest& request)
{
    std::fprintf(stderr, "%s\n", qPrintable(QString::fromStdU16String(request.Text)));
    std::abort();
}

// The shipped file followed by the main window's section again with more entries, 5,000 in all;
// the window has none of the added numbers, so what it shows stays the shipped file's.
std::string FileOf5000Entries(const std::string& shipped)
{
    const auto entryLines = [](const std::string& text) {
        std::size_t count = 0;
        for (std::size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1))
            ++count;
        return count;
    };
    std::string file = shipped + "\r\n[KvintorForm]\r\n";
    for (std::size_t number = 1000; entryLines(shipped) + (number - 1000) < 5000; ++number)
        file += std::to_string(number) + "=Text of entry " + std::to_string(number) +
                " that no component has\\n\\32\r\n";
    return file;
}

// The application and the main window as the program has them, with a language folder of its
// own registered the way start-up registers the one beside the executable.
class MainWindow
{
public:
    // sizeOnDisk, when larger than the file, extends it with NULs that take no disk space.
    explicit MainWindow(const std::string& englishFile, std::uintmax_t sizeOnDisk = 0)
    {
        application_.emplace(CreateQtBackend("language-switch-bench"));
        application_->SetTitle(u"Kvintor Calculator");
        application_->SetMessageBoxSink(AbortOnMessage);
        const fs::path lang = fs::path(folder_.path().toStdString()) / "Lang";
        fs::create_directory(lang);
        WriteBytes(lang / "English.lng", englishFile);
        if (sizeOnDisk > englishFile.size())
            fs::resize_file(lang / "English.lng", sizeOnDisk);
        Application->CreateForm(KvintorForm);
        LangManager().FindLanguageFiles(lang, u"*.lng", false);
        KvintorForm->Show();
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    fs::path EnglishFile() const
    {
        return fs::path(folder_.path().toStdString()) / "Lang/English.lng";
    }

    ~MainWindow()
    {
        application_.reset();
        KvintorForm = nullptr;
        FreeLangManager();
    }

private:
    QTemporaryDir folder_;
    std::optional<TApplication> application_;
};

// Czech to English and back, once per iteration, in the window that is open.
void SwitchEachIteration(benchmark::State& state)
{
    for (auto _ : state) {
        LangManager().SelectLanguage(LangEnglish);
        LangManager().SelectLanguage(LangCzech);
        // What the switch posted (repainting, layout) is handled untimed, so that it does not
        // pile up.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void CzechToEnglishAndBack(benchmark::State& state, const std::string& englishFile)
{
    MainWindow window(englishFile);
    SwitchEachIteration(state);
    state.SetLabel(std::to_string(englishFile.size()) + " bytes");
}

void ShippedFile(benchmark::State& state)
{
    CzechToEnglishAndBack(state, ReadBytes(KVINTOR_SHIPPED_LANG "/English.lng"));
}

void FileOf5000(benchmark::State& state)
{
    CzechToEnglishAndBack(state, FileOf5000Entries(ReadBytes(KVINTOR_SHIPPED_LANG "/English.lng")));
}

constexpr std::uintmax_t Gigabyte = std::uintmax_t(1) << 30;

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void FileOf1GbBehindItsTexts(benchmark::State& state)
{
    MainWindow window(ReadBytes(KVINTOR_SHIPPED_LANG "/English.lng"), Gigabyte);
    const long peakBefore = PeakKiB();
    SwitchEachIteration(state);
    state.counters["peak_growth_KiB"] = double(PeakKiB() - peakBefore);
}

// The shipped texts, then comment lines to 1 GB: its language is offered, and choosing it is
// refused once the text runs past the limit.
void FileOf1GbOfText(benchmark::State& state)
{
    MainWindow window(ReadBytes(KVINTOR_SHIPPED_LANG "/English.lng"));
    {
        std::ofstream file(window.EnglishFile(), std::ios::binary | std::ios::app);
        std::string block;
        while (block.size() < (1 << 20))
            block += "; a comment line that only makes the file bigger\r\n";
        for (std::uintmax_t written = 0; written < Gigabyte; written += block.size())
            file << block;
    }
    const long peakBefore = PeakKiB();
    for (auto _ : state) {
        try {
            LangManager().SelectLanguage(LangEnglish);
            state.SkipWithError("the file was not refused");
            break;
        } catch (const Exception&) {
        }
    }
    state.counters["peak_growth_KiB"] = double(PeakKiB() - peakBefore);
}

// 1,000 copies of the shipped file, each under a language of its own.
void FindLanguageFilesOver1000Files(benchmark::State& state)
{
    QTemporaryDir folder;
    const fs::path lang = fs::path(folder.path().toStdString());
    const std::string shipped = ReadBytes(KVINTOR_SHIPPED_LANG "/English.lng");
    const std::string body = shipped.substr(shipped.find('\n') + 1);
    for (int i = 0; i < 1000; ++i)
        WriteBytes(lang / ("Language" + std::to_string(i) + ".lng"),
                   "LANGID=" + std::to_string(2000 + i) + "\r\n" + body);
    TApplication application(CreateQtBackend("language-switch-bench"));
    application.SetMessageBoxSink([&state](const TMessageBoxRequest& request) {
        state.SkipWithError(qPrintable(QString::fromStdU16String(request.Text)));
    });
    int found = 0;
    for (auto _ : state)
        found = LangManager().FindLanguageFiles(lang, u"*.lng", false).Count;
    FreeLangManager();
    if (found != 1000)
        state.SkipWithError("not every file registered");
}

// The first opening of "Jazyk" in a window just started, as the user meets it: the items' access
// keys chosen, the menu laid out, shown and painted offscreen. With the shipped file alone, and
// with it among 10,000 files of a language each, of which the menu takes the most it offers.
void FirstLanguageMenu(benchmark::State& state, int files)
{
    QTemporaryDir folder;
    const fs::path lang = fs::path(folder.path().toStdString());
    const std::string shipped = ReadBytes(KVINTOR_SHIPPED_LANG "/English.lng");
    WriteBytes(lang / "English.lng", shipped);
    for (int i = 1; i < files; ++i)
        WriteBytes(lang / ("Language" + std::to_string(i) + ".lng"),
                   "LANGID=" + std::to_string(2000 + i) + "\r\n[KvintorForm]\r\n2=Number :\r\n");
    std::size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<TApplication> application;
        application.emplace(CreateQtBackend("language-switch-bench"));
        application->SetMessageBoxSink(AbortOnMessage);
        // Registered before the window is made, so that its start-up offers the languages.
        LangManager().SetDesignedLanguage(LangCzech);
        LangManager().FindLanguageFiles(lang, u"*.lng", false);
        Application->CreateForm(KvintorForm);
        KvintorForm->Show();
        QCoreApplication::processEvents();
        QMenu* menu = QtSubmenuOf(*KvintorForm->Jazyk1);
        state.ResumeTiming();

        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();

        state.PauseTiming();
        items = KvintorForm->Jazyk1->Items().size();
        menu->hide();
        application.reset();
        KvintorForm = nullptr;
        FreeLangManager();
        state.ResumeTiming();
    }
    state.counters["items"] = double(items);
}

} // namespace

BENCHMARK_CAPTURE(FirstLanguageMenu, shipped_file, 1)
    ->Name("FirstLanguageMenu/shipped_file")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(FirstLanguageMenu, files_10000, 10000)
    ->Name("FirstLanguageMenu/10000_files")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(ShippedFile)
    ->Name("SelectLanguage/czech_english_czech/shipped_file")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FileOf5000)
    ->Name("SelectLanguage/czech_english_czech/5000_entries")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FileOf1GbBehindItsTexts)
    ->Name("SelectLanguage/czech_english_czech/1GB_NULs_behind_the_texts")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FileOf1GbOfText)
    ->Name("SelectLanguage/english_refused/1GB_of_text")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FindLanguageFilesOver1000Files)
    ->Name("FindLanguageFiles/1000_files")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
