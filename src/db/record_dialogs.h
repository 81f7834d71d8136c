// The record dialogs on the current table: EDIT shows one record as a form, BROWSE a scrolling
// grid of records with navigation, selection, row editing, deletion, new records and a search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/record_dialog_fields.h"
#include "db/table_file.h"

namespace tandel {

struct EditRequest {
    int x = 0;
    int y = 0;
    std::string caption;
    std::vector<DialogField> fields;
    int32_t mode = 0;  // 1 editable, else read-only
};

// 1 when the record was stored, else 0.
int32_t RunEditDialog(DatabaseTable& table, const EditRequest& request);

struct BrowseRequest {
    int x = 0;
    int y = 0;
    std::string caption;
    int32_t rows = 1;
    BrowseFieldLists fields;
    int32_t mode = 0;  // 0 to 3, 16 added for limited scrolling
};

// Mode 2: the chosen record's number or 0; other modes 1 when a record was changed, else 0.
int32_t RunBrowseDialog(DatabaseTable& table, const BrowseRequest& request);

}  // namespace tandel
