#pragma once

// The columns of a batch: the calculator's word, then its texts in the
// order of its fields, or as a header names them, and how a record's fields
// become one calculation's texts.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "csvreader.h"
#include "tarnwell/calculators.h"

namespace tarnwell::cli {

// One record read for a calculation.
struct Job {
    const Calculator *calculator = nullptr;
    std::array<std::string_view, maxFields> texts{};
    std::size_t count = 0;              // the texts given, in the calculator's field order
    std::vector<std::string_view> echo; // a field for each column, as read
    std::string error;                  // why it cannot be calculated; empty when it can
};

class Columns {
  public:
    // Without a header: calculator, then every calculator's fields in turn
    // (total,vin,vout,load,ra,rb,desired,known), each record's texts in its
    // calculator's order.
    Columns();

    // Whether a record is a header: its first field is "calculator".
    [[nodiscard]] static bool isHeader(const CsvReader &record);
    // Takes the columns a header names, in its order; a name that is no
    // field's, or one named before, is carried along unread, with a note.
    void readHeader(const CsvReader &header, std::vector<std::string> &notes);

    // The input columns, as the output's header repeats them.
    [[nodiscard]] const std::vector<std::string> &names() const { return names_; }

    // What a record asks for; a broken record keeps the reader's message.
    void read(const CsvReader &record, Job &job) const;

  private:
    struct Slot {
        int tab = -1; // the calculator whose field the column holds; -1: none
        int field = 0;
    };
    void readPlain(const CsvReader &record, Job &job) const;
    void readNamed(const CsvReader &record, Job &job) const;

    bool named_ = false;
    std::vector<std::string> names_;
    std::vector<Slot> slots_; // for each column after the calculator's
};

} // namespace tarnwell::cli
