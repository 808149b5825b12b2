// The program's start to its main menu beside a plain Qt Widgets program putting up a window of
// the same kind (bench/plain/plain_window.cpp), both on the same X display, started in turn.
// A start is timed from the fork to the moment the window's pixels are on the display: the
// bench watches the display for the window being mapped, then reads a corner of the window
// until it holds the window's own background. Run it on a display of its own, e.g.
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c 6,7 build/bench/start_bench --runs 9
//
// Figures: milliseconds to the window and the process's resident memory (RSS) then, medians and
// spread. --program times another build of the program (or any program) in its place; given
// more than once, each is started in turn with the others. With --cold
// the page cache of every file either program maps (the programs, their libraries and plug-ins,
// fonts and caches) and of the register is dropped before each start.

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchHelp.h"
#include "store/layout/DatabaseFile.h"

namespace {

struct Start {
    double ms = -1;
    long rssKb = -1;
    QString title;
    QSet<QString> files;  // every file it maps
};

struct Program {
    QString name;
    QString path;
    QStringList arguments;
    std::vector<Start> starts;
    QSet<QString> files;
};

long rssOf(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

QSet<QString> mappedFiles(pid_t pid) {
    QSet<QString> files;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf(" /");
        if (slash < 0 || line.endsWith("(deleted)")) continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash + 1).trimmed());
        if (!path.startsWith(QLatin1String("/dev/")) && QFileInfo(path).isFile()) files << path;
    }
    return files;
}

// Drops what the page cache holds of each file (pages another running process maps stay) and
// gives the share of their pages still resident after it.
double dropFromCache(const QSet<QString>& files) {
    long pages = 0;
    long resident = 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    for (const QString& file : files) {
        const int fd = open(file.toLocal8Bit().constData(), O_RDONLY);
        if (fd < 0) continue;
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            void* map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
            if (map != MAP_FAILED) {
                const size_t count = size_t((st.st_size + pageSize - 1) / pageSize);
                std::vector<unsigned char> in(count);
                if (mincore(map, size_t(st.st_size), in.data()) == 0) {
                    pages += long(count);
                    resident += long(
                        std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
                }
                munmap(map, size_t(st.st_size));
            }
        }
        close(fd);
    }
    return pages > 0 ? double(resident) / double(pages) : 0;
}

QString titleOf(xcb_connection_t* x, xcb_window_t window) {
    const auto cookie =
        xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(x, cookie, nullptr);
    if (!reply) return QString();
    const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                            xcb_get_property_value_length(reply));
    free(reply);
    return title;
}

// The next window mapped on the display, or none within ten seconds.
xcb_window_t nextMapped(xcb_connection_t* x) {
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const bool mapped =
                (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            free(event);
            if (mapped) return window;
        }
        if (xcb_connection_has_error(x)) return XCB_NONE;
        poll(&fd, 1, 100);
    }
    return XCB_NONE;
}

// Whether the window's bottom right corner (inside its margin) holds one colour that is not the
// bare display's black: the window's background, painted.
bool painted(xcb_connection_t* x, xcb_window_t window, int width, int height) {
    constexpr int Side = 6;
    const auto cookie = xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(width - 10),
                                      int16_t(height - 10), Side, Side, ~0u);
    xcb_get_image_reply_t* image = xcb_get_image_reply(x, cookie, nullptr);
    if (!image) return false;
    const int length = xcb_get_image_data_length(image);
    bool one = length >= Side * Side * 4;
    if (one) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        const uint32_t first = pixels[0] & 0xffffff;
        one = first != 0;
        for (int i = 1; i < Side * Side && one; ++i) one = (pixels[i] & 0xffffff) == first;
    }
    free(image);
    return one;
}

Start startOnce(xcb_connection_t* x, const Program& program) {
    Start start;
    std::vector<std::string> args{program.path.toStdString()};
    for (const QString& a : program.arguments) args.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const xcb_window_t window = nextMapped(x);
    if (window != XCB_NONE) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
        const int width = geometry ? geometry->width : 0;
        const int height = geometry ? geometry->height : 0;
        free(geometry);
        while (!painted(x, window, width, height) && timer.elapsed() < 10000) usleep(250);
        start.ms = timer.nsecsElapsed() / 1e6;
        start.rssKb = rssOf(pid);
        start.files = mappedFiles(pid);
        start.title = titleOf(x, window);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return start;
}

struct Spread {
    double median, low, high;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {0, 0, 0};
    return {values[values.size() / 2], values.front(), values.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (ostrel::bench::answersHelp(
            argc, argv,
            "start_bench [--runs N] [--cold] [--program PATH]... [REGISTER]   (on an X display: "
            "xvfb-run -a -s \"-screen 0 1280x1024x24\" start_bench)"))
        return 0;
    QCoreApplication app(argc, argv);
    int runs = 9;
    bool cold = false;
    QString registerFile;
    QStringList programPaths;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size())
            runs = qMax(1, arguments[++i].toInt());
        else if (arguments[i] == QLatin1String("--cold"))
            cold = true;
        else if (arguments[i] == QLatin1String("--program") && i + 1 < arguments.size())
            programPaths << arguments[++i];
        else
            registerFile = arguments[i];
    }
    if (programPaths.isEmpty()) programPaths << QStringLiteral(OSTREL_PROGRAM_DIR "/ostrel");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "start_bench needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    bool madeRegister = false;
    if (registerFile.isEmpty()) {
        registerFile = QDir::temp().filePath(QStringLiteral("start_bench.mdb"));
        QFile::remove(registerFile);
        ostrel::store::DatabaseFile::create(registerFile);
        ostrel::store::DatabaseFile::fillDemo(registerFile, QDate::currentDate());
        madeRegister = true;
    }

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "start_bench: the display can't be reached\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const QString here = QCoreApplication::applicationDirPath();
    // Each program named (numbered by its place when there are several), then the plain window.
    std::vector<Program> all;
    for (const QString& path : programPaths) {
        QString name = QFileInfo(path).fileName();
        if (programPaths.size() > 1) name = QStringLiteral("%1 (%2)").arg(name).arg(all.size() + 1);
        all.push_back({name, path, {registerFile}, {}, {}});
    }
    all.push_back(
        {QStringLiteral("plain window"), here + QStringLiteral("/plain_window"), {}, {}, {}});
    std::vector<Program*> programs;
    for (Program& p : all) programs.push_back(&p);
    const Program& plain = all.back();

    // One start of each first, untimed: the files each maps, and a warm cache for warm runs.
    QSet<QString> files{registerFile};
    for (Program* p : programs) {
        const Start first = startOnce(x, *p);
        if (first.ms < 0) {
            std::fprintf(stderr, "start_bench: %s put up no window\n", qPrintable(p->path));
            return 1;
        }
        std::printf("%s: window \"%s\", %lld files mapped\n", qPrintable(p->name),
                    qPrintable(first.title), qsizetype(first.files.size()));
        files += first.files;
    }
    std::vector<double> stillResident;
    for (int r = 0; r < runs; ++r)
        for (Program* p : programs) {
            if (cold) stillResident.push_back(dropFromCache(files));
            p->starts.push_back(startOnce(x, *p));
        }

    std::printf("\n%s starts, %d of each in turn%s\n", cold ? "cold" : "warm", runs,
                cold ? " (the page cache of the files they map dropped before each)" : "");
    std::vector<Spread> times;
    for (Program* p : programs) {
        std::vector<double> ms, mb;
        for (const Start& s : p->starts) {
            ms.push_back(s.ms);
            mb.push_back(s.rssKb / 1024.0);
        }
        const Spread t = spreadOf(ms);
        const Spread m = spreadOf(mb);
        times.push_back(t);
        std::printf("  %-16s %7.1f ms (%.1f–%.1f), RSS %.1f MB (%.1f–%.1f)\n", qPrintable(p->name),
                    t.median, t.low, t.high, m.median, m.low, m.high);
    }
    for (size_t n = 0; n + 1 < all.size(); ++n) {
        std::vector<double> ratios;
        for (int r = 0; r < runs; ++r) ratios.push_back(all[n].starts[r].ms / plain.starts[r].ms);
        const Spread ratio = spreadOf(ratios);
        std::printf("  %s / plain window: %.2fx the medians; each pair %.2fx (%.2f–%.2f)\n",
                    qPrintable(all[n].name), times[n].median / times.back().median, ratio.median,
                    ratio.low, ratio.high);
    }
    if (cold) {
        const Spread left = spreadOf(stillResident);
        std::printf("  pages of those files still cached after each drop: %.0f%% (%.0f–%.0f%%)\n",
                    100 * left.median, 100 * left.low, 100 * left.high);
    }
    xcb_disconnect(x);
    if (madeRegister) QFile::remove(registerFile);
    return 0;
}
