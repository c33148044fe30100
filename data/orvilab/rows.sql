-- The rows the main database ships with.
--
-- One document kind per company document object that the import reads. The
-- kind's number is its WizFileID and its DocType. Kinds 10 to 17 name some
-- of their columns differently (see the document column names by kind);
-- kind 100 reads the drafts of every kind from the draft tables.
-- CNameTbl is OCRD where the card name comes from the business partner,
-- otherwise the header table, which carries CardName itself.
INSERT INTO tWizFiles (WizFileID, ObjType, Filename, LineFileName, CNameTbl, "Desc", SymbolHeb) VALUES
  (1, 23, 'OQUT', 'QUT1', 'OQUT', 'הצעת מחיר', 'הצ'),
  (2, 17, 'ORDR', 'RDR1', 'ORDR', 'הזמנת לקוח', 'הז'),
  (3, 15, 'ODLN', 'DLN1', 'ODLN', 'תעודת משלוח', 'תמ'),
  (4, 16, 'ORDN', 'RDN1', 'ORDN', 'החזרה', 'הח'),
  (5, 13, 'OINV', 'INV1', 'OINV', 'חשבונית מס', 'חש'),
  (6, 14, 'ORIN', 'RIN1', 'ORIN', 'חשבונית זיכוי', 'זכ'),
  (7, 22, 'OPOR', 'POR1', 'OPOR', 'הזמנת רכש', 'הר'),
  (8, 20, 'OPDN', 'PDN1', 'OPDN', 'קבלת סחורה', 'קס'),
  (9, 21, 'ORPD', 'RPD1', 'ORPD', 'החזרת סחורה לספק', 'הס'),
  (10, 59, 'OIGN', 'IGN1', 'OIGN', 'קבלה למלאי', 'קמ'),
  (11, 60, 'OIGE', 'IGE1', 'OIGE', 'ניפוק מהמלאי', 'נפ'),
  (12, 67, 'OWTR', 'WTR1', 'OWTR', 'העברה בין מחסנים', 'הע'),
  (13, 18, 'OPCH', 'PCH1', 'OPCH', 'חשבונית ספק', 'חס'),
  (14, 19, 'ORPC', 'RPC1', 'ORPC', 'זיכוי ספק', 'זס'),
  (16, 68, 'OWKO', 'WKO1', 'OCRD', 'הוראת עבודה', 'פע'),
  (17, 202, 'OWOR', 'WOR1', 'OCRD', 'הוראת ייצור', 'יצ'),
  (100, 112, 'ODRF', 'DRF1', 'ODRF', 'טיוטות', 'טי');

INSERT INTO tWizDesc (WizFileID, "Desc", DescEng) VALUES
  (1, 'הצעת מחיר', 'Sales Quotation'),
  (2, 'הזמנת לקוח', 'Sales Order'),
  (3, 'תעודת משלוח', 'Delivery'),
  (4, 'החזרה', 'Return'),
  (5, 'חשבונית מס', 'A/R Invoice'),
  (6, 'חשבונית זיכוי', 'A/R Credit Memo'),
  (7, 'הזמנת רכש', 'Purchase Order'),
  (8, 'קבלת סחורה', 'Goods Receipt PO'),
  (9, 'החזרת סחורה לספק', 'Goods Return'),
  (10, 'קבלה למלאי', 'Goods Receipt'),
  (11, 'ניפוק מהמלאי', 'Goods Issue'),
  (12, 'העברה בין מחסנים', 'Inventory Transfer'),
  (13, 'חשבונית ספק', 'A/P Invoice'),
  (14, 'זיכוי ספק', 'A/P Credit Memo'),
  (16, 'הוראת עבודה', 'Work Instructions'),
  (17, 'הוראת ייצור', 'Production Order'),
  (100, 'טיוטות', 'Drafts');

-- Every kind starts scanning from the first document.
INSERT INTO tWizFileRanges (WizFileID, FromIndx, LastIndx)
  SELECT WizFileID, 0, 0 FROM tWizFiles;

-- The kinds offered for the scan (not the drafts pseudo-kind): deliveries
-- and invoices are read until the user chooses otherwise.
INSERT INTO tDocTypes (DocType, DocDesc, WizFileID, Include, IncludeDraft)
  SELECT WizFileID, "Desc", WizFileID, CASE WHEN WizFileID IN (3, 5) THEN -1 ELSE 0 END, 0
  FROM tWizFiles WHERE WizFileID <> 100;

-- Starting currencies; the currency import adds the company's own.
INSERT INTO tCurrencies (Currency, "Desc", WizSign, Sign) VALUES
  ('ILS', 'שקל חדש', '₪', 'ש"ח'),
  ('USD', 'דולר ארה"ב', '$', '$'),
  ('EUR', 'אירו', '€', 'EUR');
