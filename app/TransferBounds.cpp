#include "app/TransferBounds.h"

#include <QNetworkReply>
#include <QTimer>

#include <array>
#include <memory>

namespace
{
using B = TransferBounds;

struct Row {
    const char *name;      // as the log names it
    TransferBounds bounds; // bytes, stall window, stall floor, whole time
};

// What each kind carries sets its bounds: a page of a few KiB gets a minute, a picture of a few MiB
// a few minutes; only a module pack of hundreds of MiB may take an hour.
constexpr std::array<Row, kCarriedKinds> kBuiltIn = {{
    // Fetched in the background: without them the program goes on with what it had.
    {"weather page", {1 * B::MiB, 20 * B::secondMs, 1 * B::KiB, 1 * B::minuteMs, true}},
    {"orientation file", {1 * B::MiB, 20 * B::secondMs, 1 * B::KiB, 1 * B::minuteMs, true}},
    {"cloud map", {32 * B::MiB, 30 * B::secondMs, 64 * B::KiB, 5 * B::minuteMs, true}},
    {"information answer", {4 * B::MiB, 20 * B::secondMs, 4 * B::KiB, 1 * B::minuteMs}},
    {"news list", {4 * B::MiB, 20 * B::secondMs, 4 * B::KiB, 1 * B::minuteMs}},
    {"web page", {16 * B::MiB, 30 * B::secondMs, 16 * B::KiB, 2 * B::minuteMs}},
    {"arXiv feed", {8 * B::MiB, 30 * B::secondMs, 16 * B::KiB, 1 * B::minuteMs}},
    // The start-up waits for it: its whole time is its wait's.
    {"version check", {1 * B::MiB, 5 * B::secondMs, 1 * B::KiB, 10 * B::secondMs}},
    {"module pack", {128 * B::MiB, 30 * B::secondMs, 256 * B::KiB, 60 * B::minuteMs}},
    {"shape model", {128 * B::MiB, 30 * B::secondMs, 64 * B::KiB, 10 * B::minuteMs}},
    {"surface tile", {32 * B::MiB, 30 * B::secondMs, 64 * B::KiB, 5 * B::minuteMs}},
    {"sky survey picture", {16 * B::MiB, 30 * B::secondMs, 16 * B::KiB, 3 * B::minuteMs}},
    // A busy catalogue service thinks before it answers.
    {"Gaia tile", {16 * B::MiB, 60 * B::secondMs, 4 * B::KiB, 3 * B::minuteMs}},
    {"orbital elements", {16 * B::MiB, 30 * B::secondMs, 16 * B::KiB, 3 * B::minuteMs}},
    // The report goes up in the first window; the answer is a word.
    {"crash report answer", {4 * B::KiB, 10 * B::secondMs, 1, 12 * B::secondMs}},
    {"log report answer", {4 * B::KiB, 10 * B::secondMs, 1, 12 * B::secondMs}},
    // An EHLO reply of a dozen lines; each reply within its window, the whole dialogue in minutes.
    {"mail server reply", {64 * B::KiB, 30 * B::secondMs, 1, 3 * B::minuteMs}},
}};

std::array<TransferBounds, kCarriedKinds> &inForce()
{
    static std::array<TransferBounds, kCarriedKinds> rows = [] {
        std::array<TransferBounds, kCarriedKinds> built{};
        for (int n = 0; n < kCarriedKinds; ++n)
            built[n] = kBuiltIn[n].bounds;
        return built;
    }();
    return rows;
}
} // namespace

const TransferBounds &BoundsOf(Carried carried)
{
    return inForce()[std::size_t(carried)];
}

QString CarriedName(Carried carried)
{
    return QString::fromLatin1(kBuiltIn[std::size_t(carried)].name);
}

void ReplaceTransferBounds(Carried carried, const TransferBounds &bounds)
{
    inForce()[std::size_t(carried)] = bounds;
}

void RestoreTransferBounds()
{
    for (int n = 0; n < kCarriedKinds; ++n)
        inForce()[n] = kBuiltIn[n].bounds;
}

void ReadBoundedAnswer(QNetworkReply *reply, const TransferBounds &bounds,
                       std::function<void(const QByteArray &answer, const QString &cut)> done)
{
    struct Watch {
        QByteArray answer;
        QString cut;
        qint64 sent = 0;
        qint64 mark = 0; // bytes sent and received at the last stall check
    };
    auto watch = std::make_shared<Watch>();
    // The network thread stops reading beyond this: a flood waits in the peer's socket.
    reply->setReadBufferSize(std::max<qint64>(16 * B::KiB, bounds.bytes + 1));
    const auto stop = [reply, watch](const QString &why) {
        if (!watch->cut.isEmpty())
            return;
        watch->cut = why;
        if (reply->isRunning())
            reply->abort(); // finished follows at once, and the connection is closed
    };
    const auto take = [reply, watch, bounds, stop] {
        if (!watch->cut.isEmpty())
            return;
        if (watch->answer.size() + reply->bytesAvailable() > bounds.bytes) {
            stop(QStringLiteral("more than %1 bytes").arg(bounds.bytes));
            return;
        }
        watch->answer += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [watch](qint64 sent, qint64) { watch->sent = sent; });

    auto *stall = new QTimer(reply);
    QObject::connect(stall, &QTimer::timeout, reply, [reply, watch, bounds, stop] {
        const qint64 moved = watch->sent + watch->answer.size() + reply->bytesAvailable();
        if (moved - watch->mark < bounds.stallMinBytes)
            stop(QStringLiteral("stalled, %1 bytes in %2 ms")
                     .arg(moved - watch->mark)
                     .arg(bounds.stallWindowMs));
        watch->mark = moved;
    });
    stall->start(std::chrono::milliseconds(std::max<qint64>(1, bounds.stallWindowMs)));
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply,
                     [bounds, stop] { stop(QStringLiteral("not complete after %1 ms").arg(bounds.ms)); });
    deadline->start(std::chrono::milliseconds(std::max<qint64>(1, bounds.ms)));

    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, watch, take, stall, deadline, done] {
        stall->stop();
        deadline->stop();
        if (watch->cut.isEmpty() && reply->isOpen())
            take(); // the rest, within the bound as every piece before it
        done(watch->answer, watch->cut);
    });
}
