#include "cli/BatchRun.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <span>

#include "cli/CliCommon.h"
#include "cli/ProgressLine.h"
#include "files/FileAccess.h"
#include "info/BatchMap.h"

namespace vantrel::cli {
namespace {

// Batches larger than this show a progress line when stderr is a terminal.
constexpr qsizetype kProgressThreshold = 200;

class BatchRun {
 public:
  BatchRun(const QStringList& inputs, const BatchSettings& settings, const BatchPrepare& prepare)
      : inputs_(inputs),
        settings_(settings),
        prepare_(prepare),
        progress_(inputs.size(), inputs.size() > kProgressThreshold && StderrIsTerminal() && !Quiet()),
        inputIds_(inputs) {
    const auto most = static_cast<std::size_t>(std::min(inputs.size(), kCommitFiles));
    waiting_.reserve(most);
    waitingInputs_.reserve(most);
  }

  int Run() {
    const int threads = WorkerThreads();
    for (qsizetype first = 0; first < inputs_.size(); first += kChunk) {
      const auto count = static_cast<std::size_t>(std::min(kChunk, inputs_.size() - first));
      // The chunk is made where it will wait for its flush, so it is never moved.
      const std::size_t at = waiting_.size();
      waiting_.resize(at + count);
      const std::span<BatchItem> chunk(waiting_.data() + at, count);
      std::vector<std::size_t> indices(count);
      std::iota(indices.begin(), indices.end(), std::size_t{0});
      BlockingMap(threads, indices,
                  [&](std::size_t i) { Prepare(first + static_cast<qsizetype>(i), chunk[i]); });
      for (std::size_t i = 0; i < count; ++i) Claim(inputs_[first + static_cast<qsizetype>(i)], chunk[i]);
      if (std::any_of(chunk.begin(), chunk.end(), [](const BatchItem& item) { return NeedsWrite(item); }))
        BlockingMap(threads, chunk, [this](BatchItem& item) {
          if (NeedsWrite(item)) Write(item);
        });
      for (std::size_t i = 0; i < count; ++i) waitingInputs_.push_back(first + static_cast<qsizetype>(i));
      // Flushed before the next chunk could take the waiting past what may wait.
      if (static_cast<qsizetype>(waiting_.size()) + kChunk > kCommitFiles) CommitWaiting();
      progress_.Update(first + static_cast<qsizetype>(count), failed_);
    }
    CommitWaiting();
    progress_.Finish(failed_);
    PrintNotes();
    return failed_ ? 1 : 0;
  }

 private:
  // Bounds the memory a long batch holds at once: the outputs that replace files
  // wait for the chunk's claims (a few kB each); new ones are written at once.
  static constexpr qsizetype kChunk = 512;
  // The files that wait, written, for one flush to disk: a flush costs the same for
  // one file as for thousands, while what waits costs a few hundred bytes a file.
  static constexpr qsizetype kCommitFiles = BatchWriter::kMostWaiting;

  void Prepare(qsizetype index, BatchItem& item) {
    prepare_(index, inputs_[index], item);
    // A new name is staged at once, while its bytes are at hand, so that a chunk's
    // outputs are not all held until the claims; staging it replaces nothing.
    if (item.reason.isEmpty() && !settings_.toStandardOutput && writer_.IsNewTarget(item.target)) {
      item.stagedEarly = true;
      Write(item);
    }
  }

  // In input order: an earlier input keeps its target; inputs are never written over.
  // An output staged early that loses its target is discarded; one that failed to
  // be staged reports that only if its input won the target.
  void Claim(const QString& input, BatchItem& item) {
    if ((!item.reason.isEmpty() && !item.stagedEarly) || settings_.toStandardOutput) return;
    bool exists = true;
    item.key = writer_.TargetKey(item.target, &exists);
    QString refusal;
    bool targetRefused = false;
    if (exists && inputIds_.Contains(item.target)) {
      refusal = InputRefusalReason();
      targetRefused = true;
    } else if (auto earlier = claimedBy_.constFind(item.key); earlier != claimedBy_.constEnd()) {
      // Said with the input: the target alone would not tell which input lost it.
      refusal = QStringLiteral("not written: %1 is already the %2 of %3 in this run")
                    .arg(QDir::toNativeSeparators(item.target), QLatin1String(settings_.product),
                         QDir::toNativeSeparators(earlier.value()));
    } else {
      claimedBy_.insert(item.key, input);
      return;
    }
    BatchWriter::Discard(item.staged);
    item.reason = refusal;
    item.targetFailed = targetRefused;
  }

  static bool NeedsWrite(const BatchItem& item) { return item.reason.isEmpty() && !item.stagedEarly; }

  void Write(BatchItem& item) const {
    if (!item.reason.isEmpty()) return;
    const QByteArrayView bytes(item.bytes.data(), static_cast<qsizetype>(item.bytes.size()));
    if (settings_.toStandardOutput) {
      if (Status written = WriteOutputBytes(QStringLiteral("-"), bytes); !written) {
        item.reason = written.error;
        item.targetFailed = true;
      }
    } else if (Status staged = writer_.Stage(item.target, bytes, item.staged); !staged) {
      item.reason = ReasonOnly(staged.error, item.target);
      item.targetFailed = true;
    }
    // Released, not only emptied: the item waits for the flush with thousands of others.
    std::string().swap(item.bytes);
  }

  // The waiting files reach the disk together and only then replace their targets;
  // then what each input came to is said, in input order.
  void CommitWaiting() {
    std::vector<BatchWriter::Entry> entries;
    std::vector<Status> results(waiting_.size());
    for (std::size_t i = 0; i < waiting_.size(); ++i)
      if (!waiting_[i].staged.temporary.isEmpty())
        entries.push_back({&waiting_[i].target, &waiting_[i].staged, &results[i]});
    writer_.Commit(entries);
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
      BatchItem& item = waiting_[i];
      if (!results[i]) {
        item.reason = ReasonOnly(results[i].error, item.target);
        item.targetFailed = true;
      }
      if (!item.reason.isEmpty()) {
        ++failed_;
        progress_.Clear();
        if (item.targetFailed)
          PrintWriteError(settings_.toStandardOutput ? QStringLiteral("-") : item.target, item.reason);
        else
          PrintFileError(inputs_[waitingInputs_[i]], item.reason);
        continue;
      }
      for (BatchNote& n : item.notes) Keep(std::move(n));
    }
    waiting_.clear();
    waitingInputs_.clear();
  }

  // The reason of a "Cannot write <target>: <reason>" error.
  static QString ReasonOnly(const QString& error, const QString& target) {
    const QString prefix = QStringLiteral("Cannot write %1: ").arg(QDir::toNativeSeparators(target));
    return error.startsWith(prefix) ? error.mid(prefix.size()) : error;
  }

  // One line per distinct note: a batch of a thousand files says each thing once.
  void Keep(BatchNote note) {
    auto [it, fresh] = noteCounts_.try_emplace(note.text, 0);
    if (fresh) noteOrder_.push_back(std::move(note));
    ++it->second;
  }

  void PrintNotes() const {
    if (Quiet()) return;
    for (const BatchNote& n : noteOrder_) {
      int count = noteCounts_.at(n.text);
      if (count == 1)
        std::fprintf(stderr, "vantrel: %s: note: %s\n",
                     QDir::toNativeSeparators(n.path).toLocal8Bit().constData(),
                     n.text.toLocal8Bit().constData());
      else
        std::fprintf(stderr, "vantrel: note: %s (%d files)\n", n.text.toLocal8Bit().constData(), count);
    }
  }

  const QStringList& inputs_;
  const BatchSettings& settings_;
  const BatchPrepare& prepare_;
  ProgressLine progress_;
  RunInputs inputIds_;
  BatchWriter writer_;
  std::vector<BatchItem> waiting_;  // written, waiting for their flush, in input order
  std::vector<qsizetype> waitingInputs_;
  qsizetype failed_ = 0;
  QHash<QString, QString> claimedBy_;  // target key -> the input whose output it is
  std::map<QString, int> noteCounts_;
  std::vector<BatchNote> noteOrder_;
};

}  // namespace

std::optional<int> CheckBatchOutput(const QCommandLineParser& parser, qsizetype inputCount,
                                    const QString& usage) {
  const bool toFile = parser.isSet(QStringLiteral("o"));
  const bool toDir = parser.isSet(QStringLiteral("d"));
  if (toFile == toDir) return UsageError(QStringLiteral("give either -o OUT or -d DIR"), usage);
  if (toFile && inputCount != 1)
    return UsageError(QStringLiteral("-o takes exactly one pattern file; use -d DIR for several"), usage);
  if ((toFile && parser.value(QStringLiteral("o")).isEmpty()) ||
      (toDir && parser.value(QStringLiteral("d")).isEmpty()))
    return UsageError(QStringLiteral("-o and -d need a path"), usage);
  return std::nullopt;
}

int RunBatch(const QStringList& inputs, const BatchSettings& settings, const BatchPrepare& prepare) {
  return BatchRun(inputs, settings, prepare).Run();
}

}  // namespace vantrel::cli
