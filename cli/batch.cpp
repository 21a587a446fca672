/*
 * Answers a CSV stream record by record: CsvReader splits off one record, Columns turns it into a
 * Job, Calculation runs it, and Records appends the answer to a buffer that write() hands to out.
 * One Batch, made and dropped within runBatch, holds all the state. The first record decides the
 * output's header, so it is tested before any answer is appended. A bad record is reported and
 * answered as failed without stopping the rest, while a failed output ends the reading.
 */
#include "batch.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "calculation.h"
#include "columns.h"
#include "csvreader.h"
#include "fileinput.h"
#include "records.h"
#include "usage.h"

namespace tarnwell::cli {
namespace {

// Output goes out in pieces of about this size.
constexpr std::size_t outputPiece = 64 * 1024;

class Batch {
  public:
    Batch(const Call &call, std::streambuf &in, std::ostream &out, std::ostream &err)
        : call_(call), reader_(in), out_(out), err_(err), records_(call.json, call.parts)
    {
        // Twice the piece, since the size is tested only after a record is appended: 65,000 bytes
        // waiting plus a 10,000-byte answer still fit without a new allocation.
        buffer_.reserve(2 * outputPiece);
    }

    int run()
    {
        try {
            if (!readAll()) {
                return finish(out_, err_, "records");
            }
        } catch (const std::system_error &e) {
            // A failed read ends the batch but keeps the answers gathered so far: control goes on
            // to the last write() below.
            notDone(reader_.line(), "cannot read the input: " + e.code().message());
        }
        // Still set only when no record came, so an empty input gets its header too.
        if (first_) {
            records_.appendHeader(buffer_, columns_.names());
        }
        write();
        const int status = finish(out_, err_, "records");
        // An output failure outranks records that were not done.
        return status != 0 ? status : notDone_ ? someNotDone : 0;
    }

  private:
    // Reads and answers every record; false once out has failed.
    bool readAll()
    {
        while (reader_.next()) {
            if (first_ && Columns::isHeader(reader_)) {
                takeHeader();
            } else {
                if (first_) {
                    records_.appendHeader(buffer_, columns_.names());
                }
                record();
            }
            first_ = false;
            if (buffer_.size() >= outputPiece && !write()) {
                return false;
            }
        }
        return true;
    }

    void takeHeader()
    {
        std::vector<std::string> notes;
        columns_.readHeader(reader_, notes);
        for (const std::string &note : notes) {
            say(reader_.line(), note);
        }
        records_.appendHeader(buffer_, columns_.names());
    }

    void record()
    {
        // The views in job_ point into the reader's text, which the following next() clears, so
        // the answer must be appended before then.
        columns_.read(reader_, job_);
        if (!job_.error.empty()) {
            notDone(reader_.line(), job_.error);
            records_.appendFailed(buffer_, job_, reader_.line());
            return;
        }
        const Calculation done(*job_.calculator, call_.tab,
                               std::span<const std::string_view>(job_.texts.data(), job_.count),
                               call_.parts);
        records_.appendDone(buffer_, job_, done, reader_.line());
    }

    // One line on err; to_string, as the numbers in a locale's own
    // grouping are not wanted here.
    void say(std::size_t line, std::string_view what)
    {
        err_ << "tarnwell-cli: line " + std::to_string(line) + ": " << what << '\n';
    }

    void notDone(std::size_t line, std::string_view what)
    {
        notDone_ = true;
        say(line, what);
    }

    // Hands the buffer to out; false once out has failed.
    bool write()
    {
        errno = 0;
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
        return static_cast<bool>(out_);
    }

    const Call &call_;
    CsvReader reader_;
    std::ostream &out_;
    std::ostream &err_;
    Records records_;
    Columns columns_;
    Job job_;
    std::string buffer_;
    bool first_ = true; // before the first record
    bool notDone_ = false;
};

} // namespace

int runBatch(const Call &call, std::streambuf &in, std::ostream &out, std::ostream &err)
{
    return Batch(call, in, out, err).run();
}

int runBatch(const Call &call, std::ostream &out, std::ostream &err)
{
    // call.batch must hold a name here; it is not tested.
    const std::string name(*call.batch);
    FileInput in(name);
    if (in.error() != 0) {
        return fail(err, "cannot read " + name + ": " + std::strerror(in.error()));
    }
    return runBatch(call, in, out, err);
}

} // namespace tarnwell::cli
