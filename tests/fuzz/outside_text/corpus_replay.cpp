// Replays the committed seed corpus of one fuzz target of this folder through
// its entry, under any compiler (and the sanitizers with ORVALON3_SANITIZE):
//   fuzz_outside_text_corpus <target> <corpus folder>
// Every file of the folder is one input; a failed property aborts the run.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

// Pastes the target name into the entry's symbol: page_cleaner declares FuzzEntry_page_cleaner.
// The entry name set for that target's source must match it exactly, or the link fails.
#define ORVALON3_DECLARE_ENTRY(name) extern "C" int FuzzEntry_##name(const uint8_t *data, size_t size);
ORVALON3_DECLARE_ENTRY(page_cleaner)
ORVALON3_DECLARE_ENTRY(page_readers)
ORVALON3_DECLARE_ENTRY(news_readers)
ORVALON3_DECLARE_ENTRY(network_text)
ORVALON3_DECLARE_ENTRY(result_file)
ORVALON3_DECLARE_ENTRY(endpoints)
ORVALON3_DECLARE_ENTRY(zip_extract)
ORVALON3_DECLARE_ENTRY(smtp_reply)
ORVALON3_DECLARE_ENTRY(head_answer)

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    using Entry = int (*)(const uint8_t *, size_t);
    // A new target needs both a declaration above and a row here, whose key is the name given on
    // the command line.
    const std::map<std::string, Entry> entries{
        {"page_cleaner", FuzzEntry_page_cleaner}, {"page_readers", FuzzEntry_page_readers},
        {"news_readers", FuzzEntry_news_readers}, {"network_text", FuzzEntry_network_text},
        {"result_file", FuzzEntry_result_file},   {"endpoints", FuzzEntry_endpoints},
        {"zip_extract", FuzzEntry_zip_extract},   {"smtp_reply", FuzzEntry_smtp_reply},
        {"head_answer", FuzzEntry_head_answer}};
    // The count is tested first, so argv[1] is looked up only when both arguments are there. Past
    // this test, at() below cannot throw.
    if (argc != 3 || entries.find(argv[1]) == entries.end()) {
        std::fprintf(stderr, "usage: %s <target> <corpus folder>\n", argv[0]);
        return 2;
    }
    const Entry entry = entries.at(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    // Sorting by name replays the inputs in the same order on every run, which matters because
    // some entries keep a static scratch folder between calls. Subfolders are not entered.
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    // A missing folder also lists no names, so a mistyped path ends with 1 instead of passing with
    // nothing replayed.
    if (names.isEmpty()) {
        std::fprintf(stderr, "no corpus in %s\n", argv[2]);
        return 1;
    }
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // The entry's return value is ignored, since a failed property aborts inside the call. An
        // empty file is still replayed, with size 0.
        entry(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    std::printf("%s: %lld inputs replayed\n", argv[1], static_cast<long long>(names.size()));
    return 0;
}
