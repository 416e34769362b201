// The upgrade tables: the base table gives each upgrade type its per-level pictures and texts,
// each airplane table gives the coin price of every level of every type on one airplane.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentChecks.h"
#include "data/Items.h"
#include "data/Utils.h"
#include "engine/core/Log.h"

namespace Quorvel {

namespace {

// Only this many type columns of a table are read.
constexpr std::size_t kMaxTypeColumns = 10;

struct TableLine {
  std::size_t number = 0;  // line number in the file, for messages
  std::vector<std::string_view> cells;
};

// Lines split at line feeds, empty lines left out; cells split at every comma (no quoting).
std::vector<TableLine> SplitTable(std::string_view text) {
  std::vector<TableLine> lines;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    const std::string_view line = text.substr(start, end - start);
    if (!line.empty()) {
      TableLine parsed;
      parsed.number = number;
      std::size_t cellStart = 0;
      while (true) {
        const std::size_t comma = line.find(',', cellStart);
        if (comma == std::string_view::npos) {
          parsed.cells.push_back(line.substr(cellStart));
          break;
        }
        parsed.cells.push_back(line.substr(cellStart, comma - cellStart));
        cellStart = comma + 1;
      }
      lines.push_back(std::move(parsed));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

// The numeric cells of a header line, in order.
std::vector<int> TypeIds(const TableLine& header) {
  std::vector<int> ids;
  for (std::string_view cell : header.cells) {
    int id = 0;
    if (Utils::TryParseInt(cell, id)) ids.push_back(id);
  }
  return ids;
}

std::string Place(std::string_view fileName, std::size_t line) {
  return std::string(fileName) + ":" + std::to_string(line);
}

// A line without a cell for every column read was cut (a file ending mid-row, a lost comma).
bool CutShort(const TableLine& line, std::size_t columns) { return line.cells.size() < columns + 1; }

std::string CutMessage(std::string_view fileName, const TableLine& line, std::size_t columns) {
  return Place(fileName, line.number) + ": the line has " + std::to_string(line.cells.size()) + " cells, not " +
         std::to_string(columns + 1) + " (a label and one per type); the table is cut short";
}

}  // namespace

void Items::TableFault(const std::string& line) {
  engine::Log::Error(line);
  _contentFaulty = true;
}

void Items::ApplySKUpgradeConfigBase(std::string_view text, std::string_view fileName) {
  const std::vector<TableLine> lines = SplitTable(text);
  if (lines.empty()) {
    TableFault(std::string(fileName) + ": the table is empty; it is skipped");
    return;
  }
  const std::vector<int> typeIds = TypeIds(lines[0]);
  const std::size_t columns = std::min(typeIds.size(), kMaxTypeColumns);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const TableLine& line = lines[i];
    if (CutShort(line, columns)) {
      TableFault(CutMessage(fileName, line, columns));
      return;
    }
    for (std::size_t k = 0; k < columns; ++k) {
      Data::UpgradableTypeData* type = MutableUpgradeType(typeIds[k]);
      if (type == nullptr || line.cells.size() <= k + 1) continue;
      // A line's last cell carries the carriage return of a CRLF file; it is not content.
      const std::string_view cell = Utils::Trim(line.cells[k + 1]);
      if (cell.empty()) continue;
      const std::size_t bar = cell.find('|');
      if (bar == std::string_view::npos) {
        TableFault(Place(fileName, line.number) + ": the cell of type " + std::to_string(typeIds[k]) + " (column " +
                   std::to_string(k + 2) + ") needs \"picture|description\"; this level is left out");
        continue;
      }
      const std::size_t nextBar = cell.find('|', bar + 1);
      const std::string_view thumb = Utils::Trim(cell.substr(0, bar));
      const std::string_view description =
          Utils::Trim(cell.substr(bar + 1, nextBar == std::string_view::npos ? std::string_view::npos : nextBar - bar - 1));
      type->AddData(std::string(thumb), Utils::Replace(description, '#', ','));
    }
  }
}

void Items::ApplySKUpgradeConfig(std::string_view text, std::string_view fileName) {
  const std::vector<TableLine> lines = SplitTable(text);
  if (lines.size() < 2) {
    TableFault(std::string(fileName) + ": the table has no header line; it is skipped");
    return;
  }
  int airplane = 0;
  if (lines[0].cells.size() < 2 || !Utils::TryParseInt(lines[0].cells[1], airplane)) {
    TableFault(Place(fileName, lines[0].number) +
               ": the airplane id belongs in the second cell of the first line; the table is skipped");
    return;
  }
  const std::vector<int> typeIds = TypeIds(lines[1]);
  const std::size_t columns = std::min(typeIds.size(), kMaxTypeColumns);
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const TableLine& line = lines[i];
    if (CutShort(line, columns)) {
      TableFault(CutMessage(fileName, line, columns));
      return;
    }
    int level = 0;
    if (!Utils::TryParseInt(line.cells[0], level)) {
      TableFault(Place(fileName, line.number) + ": the level (first cell) must be a whole number, not \"" +
                 std::string(Utils::Trim(line.cells[0])) + "\"");
      continue;
    }
    if (auto fault = ContentChecks::CheckNumber("upgrade table", "level", level)) {
      TableFault(Place(fileName, line.number) + ": level: " + *fault);
      continue;
    }
    for (std::size_t k = 0; k < columns; ++k) {
      // An empty cell: the type has no such level on this airplane.
      const std::string_view cell = Utils::Trim(line.cells[k + 1]);
      if (cell.empty()) continue;
      const std::string where = Place(fileName, line.number) + ": the price of type " + std::to_string(typeIds[k]) +
                                " at level " + std::to_string(level);
      int price = 0;
      if (!Utils::TryParseInt(cell, price)) {
        TableFault(where + " must be a whole number that fits, not \"" + std::string(cell) + "\"");
        continue;
      }
      // A negative price would pay the player for buying.
      if (auto fault = ContentChecks::CheckNumber("upgrade table", "price", price)) {
        TableFault(where + " " + *fault);
        continue;
      }
      _AddUpgradableItem(airplane, typeIds[k], level, price);
    }
  }
}

}  // namespace Quorvel
