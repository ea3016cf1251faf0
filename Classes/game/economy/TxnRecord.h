#pragma once

#include <rapidjson/document.h>

// A transaction's upload status in the transaction log.
namespace IAP_TXN_STATUS {
enum Type : int { SUCCESS = 0, FAILURE = 1 };
}

// One row of the transaction log in memory; a copy copies the record deeply.
struct TxnRecord {
    int txnId = 0;
    int status = IAP_TXN_STATUS::SUCCESS;
    rapidjson::Document record;

    TxnRecord() = default;
    TxnRecord(const TxnRecord& other) : txnId(other.txnId), status(other.status) {
        record.CopyFrom(other.record, record.GetAllocator());
    }
    TxnRecord& operator=(const TxnRecord& other) {
        if (this != &other) {
            txnId = other.txnId;
            status = other.status;
            record.CopyFrom(other.record, record.GetAllocator());
        }
        return *this;
    }
    TxnRecord(TxnRecord&&) = default;
    TxnRecord& operator=(TxnRecord&&) = default;
};
