// Feeds arbitrary bytes to the two parsers of outside text: the master tokeniser and the save codec.

#include <cstdint>
#include <cstdlib>

#include "state/MasterRow.h"
#include "state/MasterText.h"
#include "state/StoreCodec.h"

namespace {

// Aborting turns a broken rule into a crash that the fuzzer reports, also in builds where NDEBUG
// removes assert.
void require(bool holds) {
    if (!holds) std::abort();
}

void fuzzMasterText(std::string_view bytes) {
    const MasterText::Table table = MasterText::tokenise(MasterText::normalise(bytes));
    // Even empty input yields a table whose row 0 is an empty placeholder, so real rows count from
    // 1.
    require(!table.empty() && table[0].empty());
    for (std::size_t index = 1; index < table.size(); ++index) {
        const MasterRow row(table[index]);
        for (int column = 1; row.has(column); ++column) {
            const std::string& cell = row.text(column);
            require(!cell.empty() && cell.find_first_of("\t\r\n") == cell.npos);
            require(cell.starts_with(row.name(column)) && cell.ends_with(row.afterName(column)));
            // The numbers are dropped: any cell, numeric or not, just has to be converted without
            // a crash.
            row.integer(column);
            row.percentage(column);
        }
    }
}

/// What a restart reads back.
StoreValue reloaded(const StoreValue& list) {
    // The type comes from the encoder, not from the caller, since a save stores both and a restart
    // decodes with that pair.
    const StoreCodec::Csv csv = StoreCodec::arrayTOcsv(list);
    return StoreCodec::decode(csv.text, csv.type).value();
}

void fuzzCodec(std::string_view bytes) {
    // Here the type is arbitrary too, the input's first four bytes or fewer, so the result may be
    // a refusal and is not looked at.
    StoreCodec::decode(bytes, bytes.substr(0, 4));
    for (const char* type : {"P", "A", "AA", "VI", "VS", "VB", "VN", "VUI", "VVI", "VVS", "VVB", "VVN", "VVUI"}) {
        // With a known type, decoding has to give a value whatever the bytes are.
        const StoreValue value = StoreCodec::decode(bytes, type).value();
        value.toInt();
        require(!StoreCodec::hasChanged(value, value));
        if (!value.isList()) continue;

        // The first save may tidy odd elements; from then on nothing may drift.
        const StoreValue saved = reloaded(value);
        require(saved.elements().size() == value.elements().size());
        // Saving a second time must give back exactly what the first save gave, while the element
        // count may not change even in the first.
        require(reloaded(saved) == saved);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzMasterText(bytes);
    fuzzCodec(bytes);
    return 0;
}
