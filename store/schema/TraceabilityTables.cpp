#include "store/schema/TraceabilityTables.h"

#include "store/schema/SchemaFields.h"

namespace ostrel::store {

std::vector<TableDef> traceabilityTables() {
    using namespace fields;
    return {
        // One row an item that is a standard: working, reference or service.
        {"standards",
         {link("itemid", "itemtable"), text("kind", 20)},
         {index("itemidindex", "itemid", true)}},
        // A standard used for a history row, with its state at that moment.
        {"standardsused",
         {link("historyid", "historytable"), link("standardid", "itemtable"), text("standard", 30),
          date("lastdate"), date("nextdate"), text("lastresult", 15), text("certno", 40),
          text("reason", 255)},
         {index("historyidindex", "historyid"), index("standardidindex", "standardid")}},
        // A file kept in the register: its facts here, its bytes in attachmentchunks.
        {"attachments",
         {link("itemid", "itemtable"), text("name", 255), integer("size"), text("type", 100),
          text("sha256", 64), text("addedat", 19), text("addedby", 30)},
         {index("itemidindex", "itemid")}},
        {"attachmentchunks",
         {link("attachmentid", "attachments"), integer("seq"), bytes("bytes")},
         {index("attachmentidindex", "attachmentid")}},
        // The attachments of a history row (the others are their item's own).
        {"historyattachments",
         {link("historyid", "historytable"), link("attachmentid", "attachments")},
         {index("historyidindex", "historyid"), index("attachmentidindex", "attachmentid", true)}},
        // An impact review of a failed calibration, and the calibrations it lists.
        {"reviews",
         {link("historyid", "historytable"), link("itemid", "itemtable"), date("opened"),
          date("since"), text("status", 10), longText("evaluation"), text("decision", 255),
          date("closed"), text("closedby", 30)},
         {index("historyidindex", "historyid", true)}},
        {"reviewrows",
         {link("reviewid", "reviews"), link("historyid", "historytable"), integer("depth"),
          text("chain", 255), text("evaluation", 255)},
         {index("reviewidindex", "reviewid")}},
    };
}

}  // namespace ostrel::store
