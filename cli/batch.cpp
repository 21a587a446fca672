#include "batch.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "calculation.h"
#include "columns.h"
#include "csvreader.h"
#include "records.h"
#include "usage.h"

namespace tarnwell::cli {
namespace {

// Output goes out in pieces of about this size.
constexpr std::size_t outputPiece = 64 * 1024;

class Batch {
  public:
    Batch(const Call &call, std::istream &in, std::ostream &out, std::ostream &err)
        : call_(call), reader_(in), out_(out), err_(err), records_(call.json, call.parts)
    {
        buffer_.reserve(2 * outputPiece);
    }

    int run()
    {
        bool first = true;
        while (reader_.next()) {
            if (first && Columns::isHeader(reader_)) {
                takeHeader();
            } else {
                if (first) {
                    records_.appendHeader(buffer_, columns_.names());
                }
                record();
            }
            first = false;
            if (buffer_.size() >= outputPiece && !write()) {
                return finish(out_, err_, "records");
            }
        }
        if (first) {
            records_.appendHeader(buffer_, columns_.names());
        }
        if (reader_.failed()) {
            notDone(reader_.line(), "the input could not be read on");
        }
        write();
        const int status = finish(out_, err_, "records");
        return status != 0 ? status : notDone_ ? someNotDone : 0;
    }

  private:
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
    bool notDone_ = false;
};

} // namespace

int runBatch(const Call &call, std::istream &in, std::ostream &out, std::ostream &err)
{
    return Batch(call, in, out, err).run();
}

int runBatch(const Call &call, std::ostream &out, std::ostream &err)
{
    const std::string name(*call.batch);
    if (name == "-") {
        return runBatch(call, std::cin, out, err);
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return fail(err, "cannot read " + name + ": " + std::strerror(errno));
    }
    return runBatch(call, file, out, err);
}

} // namespace tarnwell::cli
