// Picture decoding, the skin archive and the built-in text files: bad input never crashes and
// never passes for good input.
#include "book/texts.h"
#include "testsupport.h"
#include "ui/platform/filewriter.h"
#include "ui/platform/jpeg.h"
#include "ui/platform/webpage.h"
#include "ui/skin/skin.h"
#include "ui/skin/skinarchive.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QBuffer>
#include <QUrl>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
extern "C" {
#include <jpeglib.h>
}

namespace {

// A real JPEG made with libjpeg's encoder: left half red, right half blue. A progressive file
// may declare another size in its frame header than the one its scans were made for.
QByteArray makeJpeg(int width, int height, bool progressive = false, QSize declared = {})
{
    // The standard error manager's handler ends the process on a libjpeg error, so a failed encode
    // stops the whole test run instead of returning bad bytes.
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest lets libjpeg allocate and grow the output buffer itself; buffer and size are
    // final only after jpeg_finish_compress, and the buffer is released with free once copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults must come after in_color_space is set, since it chooses the stored colour
    // space and component settings from it; quality 95 keeps the colours close enough for the half
    // checks in decodesAGoodJpeg.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One row serves every scanline, so all rows match: for width 64, pixels 0 to 31 get red 220
    // and blue 20, pixels 32 to 63 the reverse, with green 20 throughout.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        row[x * 3] = left ? 220 : 20;
        row[x * 3 + 1] = 20;
        row[x * 3 + 2] = left ? 20 : 220;
    }
    // next_scanline advances by one per written row, so the loop feeds exactly image_height rows.
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray out(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    // Looks for the progressive frame marker of the JPEG standard; indexOf gives -1 when it is
    // absent, and an invalid default QSize leaves the bytes untouched.
    const qsizetype frame = out.indexOf("\xff\xc2");
    if (declared.isValid() && frame > 0) {
        // After the marker come a two-byte length and a one-byte sample precision, so bytes
        // frame+5 and +6 hold the height and +7 and +8 the width, each big-endian, while the scans
        // still describe the encoded picture.
        out[frame + 5] = char(declared.height() >> 8);
        out[frame + 6] = char(declared.height());
        out[frame + 7] = char(declared.width() >> 8);
        out[frame + 8] = char(declared.width());
    }
    return out;
}

// Entries packed as the archive defines them, whatever the archive's limits.
QByteArray packedUnchecked(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    // Lengths go out little-endian, lowest byte first: 300 is written as 2C 01 00 00.
    const auto putU32 = [](QByteArray &to, quint32 v) {
        for (int i = 0; i < 4; ++i)
            to.append(char(v >> (8 * i) & 0xff));
    };
    QByteArray raw;
    // Each entry is laid out as name length, name, data length, data, with nothing between
    // entries.
    for (const auto &[name, data] : entries) {
        putU32(raw, quint32(name.size()));
        // append returns the array itself, so the data length lands right after the name.
        putU32(raw.append(name), quint32(data.size()));
        raw.append(data);
    }
    // The header is the eight-byte magic, then the uncompressed size of all entries together (both
    // length fields and the name of each included), then the zlib stream.
    QByteArray out = QByteArrayLiteral("WOODSKIN");
    putU32(out, quint32(raw.size()));
    return out.append(qCompress(raw).mid(4));   // qCompress puts the size before zlib's stream
}

// An archive of `count` entries with one-letter names and no data.
QByteArray archiveOfEntries(int count)
{
    QList<QPair<QByteArray, QByteArray>> entries;
    for (int i = 0; i < count; ++i)
        entries.append({QByteArray(1, char('a' + i % 26)), QByteArray()});
    return packedUnchecked(entries);
}

QByteArray pngBytes()
{
    // A tiny but valid PNG that stands as the frame picture in archives that are otherwise sound.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void decodesAGoodJpeg_data()
    {
        QTest::addColumn<bool>("progressive");
        QTest::newRow("baseline") << false;
        QTest::newRow("progressive") << true;
    }
    void decodesAGoodJpeg()
    {
        QFETCH(bool, progressive);
        const QImage image = decodeJpeg(makeJpeg(64, 40, progressive));
        QCOMPARE(image.size(), QSize(64, 40));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)   // RGB32 keeps its unused byte at 0xff
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]), 255);
        // Both sample points lie well inside their half, x 8 of 0 to 31 and x 56 of 32 to 63, away
        // from the colour edge at x 32 that compression blurs.
        const QColor left = image.pixelColor(8, 20), right = image.pixelColor(56, 20);
        QVERIFY(left.red() > 180 && left.blue() < 60);
        QVERIFY(right.blue() > 180 && right.red() < 60);
    }

    // Pictures of up to 4096 x 2048 pixels (8 388 608) and 8192 on a side are decoded; a row or a
    // column more is refused.
    void jpegSizeCaps_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("4096 x 2048") << QSize(4096, 2048) << true;
        // 4096 x 2049 is 8 392 704 pixels, 4096 over the area cap, while 8192 x 1024 meets the cap
        // exactly.
        QTest::newRow("4096 x 2049") << QSize(4096, 2049) << false;
        QTest::newRow("8192 x 1024") << QSize(8192, 1024) << true;
        QTest::newRow("8193 x 1") << QSize(8193, 1) << false;
    }
    void jpegSizeCaps()
    {
        QFETCH(QSize, size);
        QFETCH(bool, decodes);
        // A refused picture comes back as a null QImage, whose size is 0 x 0, so one comparison
        // covers both outcomes.
        QCOMPARE(decodeJpeg(makeJpeg(size.width(), size.height())).size(), decodes ? size : QSize(0, 0));
    }

    void badJpegDataGivesANullImage_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Every broken row below is cut or altered from this one 64 x 40 baseline picture.
        const QByteArray good = makeJpeg(64, 40);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray(2000, '\x5a');
        QTest::newRow("png signature") << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("start marker only") << good.left(2);
        QTest::newRow("header only") << good.left(200);
        QTest::newRow("truncated half") << good.left(good.size() / 2);
        QTest::newRow("last bytes missing") << good.left(good.size() - 10);
        // Every seventh byte from offset 300 becomes 0xff; the last two bytes, the end marker,
        // stay, so the stream ends properly while its scan data is broken.
        QByteArray scrambled = good;
        for (qsizetype i = 300; i < scrambled.size() - 2; i += 7)
            scrambled[i] = '\xff';
        QTest::newRow("scrambled scan data") << scrambled;
        // Refused before libjpeg sets up its whole-image buffers (10 GB for the first).
        QTest::newRow("progressive, declares 60000 x 60000") << makeJpeg(64, 40, true, {60000, 60000});
        // 8000 x 8000 stays under the side cap of 8192 but is 64 000 000 pixels, far over the 8
        // 388 608 area cap, so only the area check can catch it.
        QTest::newRow("progressive, declares 8000 x 8000") << makeJpeg(64, 40, true, {8000, 8000});
    }
    void badJpegDataGivesANullImage()
    {
        QFETCH(QByteArray, data);
        // The one-second limit catches a decode that works through a huge declared size or garbage
        // instead of giving up early.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(decodeJpeg(data).isNull());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void onlyWebAddressesReachTheDesktop_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << "http://www.norwell.example/course/" << true;
        QTest::newRow("https") << "https://bbs.norwell.example/" << true;
        QTest::newRow("an option") << "--help" << false;
        QTest::newRow("a path") << "/etc/passwd" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("mail") << "mailto:a@norwell.example" << false;
        QTest::newRow("no host") << "http:///x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebAddressesReachTheDesktop()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        TestSupport::UrlCatcher catcher({"http", "https", "file", "mailto", ""});   // every scheme it might hand over
        OpenWebPage(address);
        // An accepted address reaches the catcher exactly once and unchanged; "no host" has a web
        // scheme but an empty host, and "--help" parses as a relative URL with no scheme.
        QCOMPARE(catcher.urls, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    }

    void skinArchiveRoundTrips()
    {
        // The empty entry checks that a zero-length data field survives the round trip, and 5000
        // equal bytes make compression do real work.
        SkinArchive::Files files{{"wood.qss", "QPushButton { color: red; }"},
                                 {"frame.png", QByteArray(5000, '\x01')},
                                 {"empty", QByteArray()}};
        const auto back = SkinArchive::unpack(SkinArchive::pack(files));
        QVERIFY(back.has_value());
        QCOMPARE(*back, files);
    }

    void corruptSkinArchivesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<bool>("unpacks");     // a sound archive whose contents are not a skin
        // 3000 repeated bytes compress well, so the whole archive is far shorter than its declared
        // size and the middle byte flipped below falls inside the compressed stream.
        const QByteArray good = SkinArchive::pack({{"wood.qss", QByteArray(3000, 'a')}, {"frame.png", "xyz"}});
        QTest::newRow("empty") << QByteArray() << false;
        // Everything but the eight magic bytes is kept.
        QTest::newRow("wrong magic") << QByteArray("NOTASKIN").append(good.mid(8)) << false;
        QTest::newRow("truncated") << good.left(good.size() - 5) << false;
        QTest::newRow("magic only") << good.left(8) << false;
        QByteArray flipped = good;
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
        QTest::newRow("flipped byte") << flipped << false;
        QByteArray wrongSize = good;
        // Byte 8 is the lowest byte of the little-endian size field: the good archive declares 16
        // + 3000 + 17 + 3 = 3036 bytes, which becomes 3037.
        wrongSize[8] = char(wrongSize[8] + 1);
        QTest::newRow("declared size off by one") << wrongSize << false;
        QByteArray huge = good;
        // Byte 11 is the top byte of the size field, so 0x7f there declares more than 2 GB for a
        // stream that inflates to 3036 bytes.
        huge[11] = '\x7f';
        QTest::newRow("absurd size") << huge << false;
        // Bytes after a complete zlib stream make the archive corrupt as well.
        QTest::newRow("bytes after the stream") << QByteArray(good).append("PK", 2) << false;
        QTest::newRow("a few entries") << archiveOfEntries(20) << true;
        QTest::newRow("256 entries") << archiveOfEntries(256) << true;
        // 257 is one entry over the cap that 256 still meets.
        QTest::newRow("257 entries") << archiveOfEntries(257) << false;
        // An entry costs its two length fields and its name beside its data; 512 KiB in all may pass.
        const QByteArray name = QByteArrayLiteral("frame.png");
        // For frame.png the cap leaves 524288 - 8 - 9 = 524271 data bytes, so the entry with both
        // its length fields costs exactly 512 KiB.
        const qsizetype atCap = 512 * 1024 - 8 - name.size();
        QTest::newRow("unpacks to 512 KiB") << SkinArchive::pack({{name, QByteArray(atCap, 'x')}}) << true;
        // packedUnchecked applies no limit of its own, so the oversized entry reaches unpack.
        QTest::newRow("unpacks to a byte more") << packedUnchecked({{name, QByteArray(atCap + 1, 'x')}}) << false;
        // These two unpack but still must not apply: one has no wood.palette, the other a colour
        // with letters that are not hex digits.
        QTest::newRow("no palette") << SkinArchive::pack({{"wood.qss", "QPushButton {}"}, {"frame.png", pngBytes()}}) << true;
        QTest::newRow("bad colour") << SkinArchive::pack({{"wood.qss", "QPushButton {}"}, {"frame.png", pngBytes()},
                                                          {"wood.palette", "Window = #12zz45"}}) << true;
    }
    void corruptSkinArchivesAreRefused()
    {
        QFETCH(QByteArray, archive);
        QFETCH(bool, unpacks);
        // Every row, including those that unpack, must fail to apply and leave the palette and the
        // applied state untouched, so a half-applied skin is caught.
        QCOMPARE(SkinArchive::unpack(archive).has_value(), unpacks);
        const QPalette before = qApp->palette();
        QVERIFY(!Skin::apply(*qApp, archive));
        QCOMPARE(qApp->palette(), before);
        QVERIFY(!Skin::isApplied());
    }

    // Only a new name or an ordinary file is written; whatever else stands under the name stays
    // as it was, and a file that could not be replaced keeps its old bytes.
    void filesAreWrittenWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("cause");    // empty: written
        QTest::newRow("new name") << "new" << "";
        QTest::newRow("ordinary file") << "file" << "";
        QTest::newRow("link to a file") << "link" << "";
        QTest::newRow("FIFO") << "fifo" << "不是普通文件";
        QTest::newRow("socket") << "socket" << "不是普通文件";
        QTest::newRow("folder") << "folder" << "不是普通文件";
        QTest::newRow("dangling link") << "dangling" << "不是普通文件";
        QTest::newRow("missing folder") << "missing" << "不存在";
        QTest::newRow("full disk") << "full" << "空间不足";
        QTest::newRow("read-only place") << "readonly" << "只读";
    }
    void filesAreWrittenWholeOrNotAtAll()
    {
        QFETCH(QString, target);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        QString place = dir.path();
        // A small file system of its own (root only): filled up, or mounted read-only.
        struct Mount {
            QString at;
            // The destructor unmounts on any exit from the function, a failed check or a skip
            // included; declared after dir, mount is destroyed first, so the file system is gone
            // before the temporary folder is removed.
            ~Mount() { if (!at.isEmpty()) QProcess::execute(QStringLiteral("umount"), {at}); }
        } mount;
        if (target == QLatin1String("full") || target == QLatin1String("readonly")) {
            place = dir.filePath(QStringLiteral("fs"));
            QDir().mkpath(place);
            if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", place}) != 0)
                QSKIP("cannot mount a small file system here (needs root)");
            mount.at = place;
        }
        // "missing" points into a subfolder that is never created.
        const QString path = QDir(place).filePath(target == QLatin1String("missing") ? "gone/report.pdf" : "report.pdf");
        const QByteArray before = QByteArrayLiteral("the old report");
        const QByteArray path8 = QFile::encodeName(path);
        // These targets start with an old ordinary file holding the old report; for "link" it is
        // report.pdf.real, and report.pdf becomes a link to it.
        if (QStringList{"file", "link", "full", "readonly"}.contains(target)) {
            QFile old(target == QLatin1String("link") ? path + QStringLiteral(".real") : path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
        }
        if (target == QLatin1String("link"))
            QVERIFY(QFile::link(path + QStringLiteral(".real"), path));
        // A link to a name that is never created.
        if (target == QLatin1String("dangling"))
            QVERIFY(QFile::link(path + QStringLiteral(".nowhere"), path));
        if (target == QLatin1String("fifo"))
            QVERIFY(::mkfifo(path8.constData(), 0600) == 0);
        if (target == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        // Binding a Unix-domain socket creates a socket file at the path; it is kept open until
        // the write has been tried.
        const int listener = target == QLatin1String("socket") ? ::socket(AF_UNIX, SOCK_STREAM, 0) : -1;
        if (listener >= 0) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // qstrncpy cuts the path to fit sun_path and always ends it with a terminating zero.
            qstrncpy(address.sun_path, path8.constData(), sizeof address.sun_path);
            QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        }
        // The 64 KiB file system already holds the old report; a 60 KiB filler leaves at most 4
        // KiB, far less than the 32 KiB written below.
        if (target == QLatin1String("full")) {
            QFile filler(QDir(place).filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            filler.write(QByteArray(60 * 1024, 'f'));
        }
        // The remount comes after the old report is written, so it exists but cannot be replaced.
        if (target == QLatin1String("readonly"))
            QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", place}), 0);
        struct stat was {};
        ::lstat(path8.constData(), &was);

        const QByteArray bytes(32 * 1024, 'p');
        QString reason;
        const bool written = FileWriter::write(path, bytes, &reason);
        if (listener >= 0)
            ::close(listener);
        // A write succeeds exactly when the row names no cause; an empty cause is contained in any
        // reason.
        QCOMPARE(written, cause.isEmpty());
        QVERIFY2(reason.contains(cause), qPrintable(reason));
        if (written) {
            QFile back(path);
            QVERIFY(back.open(QIODevice::ReadOnly));
            QCOMPARE(back.readAll(), bytes);
            // For "link" the link itself stays and its target receives the bytes; every other
            // written target is an ordinary file.
            QCOMPARE(QFileInfo(path).isSymLink(), target == QLatin1String("link"));
            return;
        }
        struct stat now {};
        ::lstat(path8.constData(), &now);
        // Both lstat calls leave links unfollowed, so a link is compared as a link; where nothing
        // stands, both calls fail and both modes stay 0.
        QCOMPARE(now.st_mode, was.st_mode);   // the same kind of thing, or still nothing
        // Only these two had an old file that the write tried to replace, and it must still hold
        // its old bytes.
        if (target == QLatin1String("full") || target == QLatin1String("readonly")) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), before);
        }
        // No sibling whose name contains "report.pdf." may remain after a failed write;
        // report.pdf.real only arises in the link row, which returns earlier.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter("report.pdf.").size(), 0);
    }

    // Run last: it changes the application's look.
    void builtInSkinApplies()
    {
        const QColor standardWindow = qApp->palette().color(QPalette::Window);
        QVERIFY(Skin::applyBuiltIn(*qApp));
        QVERIFY(Skin::isApplied());
        QVERIFY(qApp->palette().color(QPalette::Window) != standardWindow);
        QWidget page;
        auto *button = new QPushButton("OK", &page);
        auto *label = new QLabel("text", &page);
        // ensurePolished polishes the page and its children, so anything the skin sets on each
        // widget is in place before it is read.
        page.ensurePolished();
        QVERIFY(button->styleSheet().contains("QPushButton"));
        QVERIFY(label->styleSheet().isEmpty());   // labels keep their palette colours
    }

    void textEntries()
    {
        // The sample covers lines before the first key, blank and whitespace-only lines after a
        // key, a blank line inside a text and before the next key, CRLF endings, a key with no
        // text and a last text with no newline.
        const auto entries = TextData::parse(QStringLiteral(
            "ignored before the first key\n@@ a\n\n  \nfirst\n\nsecond\n\n@@ b.opts\r\nA、x\r\nB、y\n@@ empty\n@@ last\nend"));
        QCOMPARE(entries.size(), 4);
        // Leading blank lines, the two-space one included, are dropped, the blank line between
        // first and second stays, and the blank line before the next key is not part of a's text.
        QCOMPARE(entries.value("a"), QStringLiteral("first\n\nsecond"));
        // Carriage returns are removed, so CRLF lines come back joined by plain newlines.
        QCOMPARE(entries.value("b.opts"), QString::fromUtf8("A、x\nB、y"));
        QCOMPARE(entries.value("empty"), QString());
        QCOMPARE(entries.value("last"), QStringLiteral("end"));
        // A resource that does not exist yields an empty text.
        QVERIFY(TextData::file(":/no/such/file.txt").isEmpty());
    }
};

PATHORA_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
