/*
 * Holds the object names as compile-time strings, one struct per window, so that short member
 * names such as Caption or Close can recur without clashing. The strings themselves carry what
 * tells the windows apart: Close is closeAttachmentsButton in one struct and
 * closeTraceabilityButton in another. StandardsUsedDialog.cpp and TraceabilityForm.cpp alias their
 * struct as Names and pass its members to setObjectName() or to the NamedControls helpers.
 */
#pragma once

namespace ostrel::traceability {

// The object names of the traceability windows' controls, window by window: the names tests and
// the help find them by, set here and nowhere else.
struct StandardsUsedNames {
    static constexpr const char* Dialog = "standardsUsedDialog";
    static constexpr const char* Caption = "standardsUsedCaption";
    static constexpr const char* Choice = "standardsChoice";
    static constexpr const char* ReasonLabel = "standardReasonLabel";
    static constexpr const char* Reason = "standardReason";
    // These two are put on buttons that QDialogButtonBox makes itself, so they are set after the
    // box is built.
    static constexpr const char* Ok = "standardsOk";
    static constexpr const char* Cancel = "standardsCancel";
};

struct AttachmentsNames {
    static constexpr const char* Dialog = "attachmentsDialog";
    static constexpr const char* Caption = "attachmentsCaption";
    static constexpr const char* List = "attachmentsList";
    static constexpr const char* Attach = "attachFileButton";
    static constexpr const char* Open = "openAttachmentButton";
    static constexpr const char* Save = "saveAttachmentButton";
    static constexpr const char* Close = "closeAttachmentsButton";
};

struct ReviewNames {
    static constexpr const char* Dialog = "impactReviewDialog";
    static constexpr const char* Caption = "reviewCaption";
    static constexpr const char* Affected = "affectedList";
    static constexpr const char* RowEvaluationLabel = "rowEvaluationLabel";
    static constexpr const char* RowEvaluation = "rowEvaluation";
    static constexpr const char* RecordRowEvaluation = "recordRowEvaluation";
    static constexpr const char* EvaluationLabel = "reviewEvaluationLabel";
    static constexpr const char* Evaluation = "reviewEvaluation";
    static constexpr const char* DecisionLabel = "reviewDecisionLabel";
    static constexpr const char* Decision = "reviewDecision";
    // CloseReview and Close are easy to confuse: their strings are closeReviewButton and
    // closeReviewDialog, so a lookup for one does not find the other.
    static constexpr const char* CloseReview = "closeReviewButton";
    static constexpr const char* Close = "closeReviewDialog";
};

struct TraceabilityFormNames {
    // The two Caption names belong to the group boxes that frame the halves of the window, not to
    // labels.
    static constexpr const char* OpenReviewsCaption = "openReviewsCaption";
    static constexpr const char* OpenReviews = "openReviewsList";
    static constexpr const char* ShowReview = "showReviewButton";
    static constexpr const char* PrintReviews = "printReviewsButton";
    static constexpr const char* WhereUsedCaption = "whereUsedCaption";
    static constexpr const char* StandardLabel = "whereUsedStandardLabel";
    static constexpr const char* Standard = "whereUsedStandard";
    static constexpr const char* FromLabel = "whereUsedFromLabel";
    static constexpr const char* From = "whereUsedFrom";
    static constexpr const char* ToLabel = "whereUsedToLabel";
    static constexpr const char* To = "whereUsedTo";
    // Find names the button that starts the search, WhereUsed the list it fills; their strings
    // differ only in the ending.
    static constexpr const char* Find = "whereUsedButton";
    static constexpr const char* WhereUsed = "whereUsedList";
    static constexpr const char* PrintWhereUsed = "printWhereUsedButton";
    static constexpr const char* Close = "closeTraceabilityButton";
};

}  // namespace ostrel::traceability
