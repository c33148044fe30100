-- Documents of every kind with their lines and serial numbers, drafts and
-- production orders. Rows are generated: each kind gets twelve documents of
-- one to six lines between October and December 2026, and drafts are saved
-- documents of several kinds.
CREATE TEMP TABLE DocKind (ObjType INT PRIMARY KEY, Partner TEXT, BaseType INT);
INSERT INTO DocKind VALUES  (13, 'C', 15),
  (14, 'C', 13),
  (15, 'C', 17),
  (16, 'C', 17),
  (17, 'C', 23),
  (18, 'S', 20),
  (19, 'S', 18),
  (20, 'S', 22),
  (21, 'S', 20),
  (22, 'S', -1),
  (23, 'C', -1),
  (59, 'S', -1),
  (60, 'C', -1),
  (67, 'C', -1);

-- Headers of all kinds: ObjType 0 rows are the drafts, whose DraftOf names the real kind.
CREATE TEMP TABLE DocAll (ObjType INT, DraftOf INT, DocEntry INT, DocNum INT, DocDate TEXT, CardCode TEXT,
                          CntctCode INT, TrnspCode INT, k INT);
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 12)
INSERT INTO DocAll
SELECT d.ObjType, NULL, n.k, d.ObjType * 1000 + n.k,
       date('2026-10-01', '+' || ((n.k * 6 + d.ObjType) % 72) || ' days'),
       printf('%s%04d', d.Partner, CASE WHEN d.Partner = 'C' THEN (n.k * 7 + d.ObjType) % 40 + 1
                                        ELSE (n.k * 4 + d.ObjType) % 15 + 1 END),
       NULL, CASE WHEN n.k % 4 = 0 THEN NULL ELSE 1 + (n.k + d.ObjType) % 5 END, n.k
FROM DocKind d, n WHERE true;
-- Drafts 9 and 10 are an inventory transfer and a vendor invoice.
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 10)
INSERT INTO DocAll
SELECT 0, CASE n.k WHEN 9 THEN 67 WHEN 10 THEN 18 ELSE
            CASE n.k % 4 WHEN 0 THEN 13 WHEN 1 THEN 17 WHEN 2 THEN 15 ELSE 22 END END, n.k, 90000 + n.k,
       date('2026-11-20', '+' || (n.k * 3) || ' days'),
       CASE WHEN n.k % 4 = 3 OR n.k = 10 THEN printf('S%04d', n.k % 15 + 1) ELSE printf('C%04d', n.k * 5 % 40 + 1) END,
       NULL, 1 + n.k % 5, n.k
FROM n;
UPDATE DocAll SET CntctCode = (SELECT min(CntctCode) FROM OCPR WHERE OCPR.CardCode = DocAll.CardCode);

CREATE TEMP TABLE LineAll (ObjType INT, DocEntry INT, LineNum INT, ItemCode TEXT, Quantity REAL, WhsCode TEXT);
WITH RECURSIVE l(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM l WHERE n < 5)
INSERT INTO LineAll
SELECT a.ObjType, a.DocEntry, l.n,
       printf('A%05d', (a.DocEntry * 31 + l.n * 17 + coalesce(a.DraftOf, a.ObjType) * 7) % 300 + 1),
       1 + (a.DocEntry + l.n * 3 + a.ObjType) % 12,
       CASE WHEN (a.DocEntry + l.n) % 3 = 0 THEN '02' ELSE '01' END
FROM DocAll a JOIN l ON l.n < 1 + (a.DocEntry * 7 + a.ObjType) % 6;

-- The rows of every header and line table, by kind (Kind 0: the drafts).
CREATE TEMP VIEW HeaderRows AS
SELECT a.ObjType AS Kind, a.DocEntry, a.DocNum, 'I' AS DocType, 'N' AS CANCELED,
       CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END AS DocStatus,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT) AS ObjType, a.DocDate, date(a.DocDate, '+14 days') AS DocDueDate,
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City AS Address,
       c.MailAddres || char(13) || char(10) || c.MailCity AS Address2,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END AS NumAtCard, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END AS StampNum,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END AS Comments,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END AS TrackNo,
       a.TrnspCode, c.Currency AS DocCur, 0 AS DocTotal,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END AS U_Driver,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END AS U_Boxes
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode;

-- A line of a kind that follows another (a delivery after an order, ...)
-- names the document of the kind before it with the same key.
CREATE TEMP VIEW LineRows AS
SELECT l.ObjType AS Kind, l.DocEntry, l.LineNum, i.ItemCode, i.ItemName AS Dscription, l.Quantity, p.Price, p.Currency,
       round(l.Quantity * p.Price, 2) AS LineTotal, l.WhsCode, i.CodeBars, i.SuppCatNum AS VendorNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = a.CardCode) AS SubCatNum,
       NULL AS SerialNum,
       CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END AS BlockNum,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END AS TreeType,
       (l.LineNum + 1) * 10.0 AS Length1, 20.0 AS Width1, round(l.Quantity * 0.25, 2) AS Weight1,
       CASE WHEN d.BaseType > 0 THEN CAST(d.BaseType * 1000 + l.DocEntry AS TEXT) END AS BaseRef,
       coalesce(d.BaseType, -1) AS BaseType,
       CASE WHEN d.BaseType > 0 THEN l.DocEntry END AS BaseEntry,
       CASE WHEN d.BaseType > 0 THEN l.LineNum END AS BaseLine,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END AS U_LotRemark
FROM LineAll l JOIN DocAll a ON a.ObjType = l.ObjType AND a.DocEntry = l.DocEntry
JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
LEFT JOIN DocKind d ON d.ObjType = l.ObjType;


INSERT INTO OINV (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 13;
INSERT INTO INV1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 13;
INSERT INTO ORIN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 14;
INSERT INTO RIN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 14;
INSERT INTO ODLN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 15;
INSERT INTO DLN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 15;
INSERT INTO ORDN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 16;
INSERT INTO RDN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 16;
INSERT INTO ORDR (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 17;
INSERT INTO RDR1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 17;
INSERT INTO OPCH (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 18;
INSERT INTO PCH1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 18;
INSERT INTO ORPC (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 19;
INSERT INTO RPC1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 19;
INSERT INTO OPDN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 20;
INSERT INTO PDN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 20;
INSERT INTO ORPD (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 21;
INSERT INTO RPD1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 21;
INSERT INTO OPOR (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 22;
INSERT INTO POR1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 22;
INSERT INTO OQUT (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 23;
INSERT INTO QUT1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 23;
INSERT INTO OIGN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 59;
INSERT INTO IGN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 59;
INSERT INTO OIGE (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 60;
INSERT INTO IGE1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 60;
INSERT INTO OWTR (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 67;
INSERT INTO WTR1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 67;
INSERT INTO ODRF (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes FROM HeaderRows WHERE Kind = 0;
INSERT INTO DRF1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark FROM LineRows WHERE Kind = 0;

UPDATE OINV SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM INV1 WHERE INV1.DocEntry = OINV.DocEntry);
UPDATE ORIN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RIN1 WHERE RIN1.DocEntry = ORIN.DocEntry);
UPDATE ODLN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM DLN1 WHERE DLN1.DocEntry = ODLN.DocEntry);
UPDATE ORDN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RDN1 WHERE RDN1.DocEntry = ORDN.DocEntry);
UPDATE ORDR SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RDR1 WHERE RDR1.DocEntry = ORDR.DocEntry);
UPDATE OPCH SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM PCH1 WHERE PCH1.DocEntry = OPCH.DocEntry);
UPDATE ORPC SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RPC1 WHERE RPC1.DocEntry = ORPC.DocEntry);
UPDATE OPDN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM PDN1 WHERE PDN1.DocEntry = OPDN.DocEntry);
UPDATE ORPD SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RPD1 WHERE RPD1.DocEntry = ORPD.DocEntry);
UPDATE OPOR SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM POR1 WHERE POR1.DocEntry = OPOR.DocEntry);
UPDATE OQUT SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM QUT1 WHERE QUT1.DocEntry = OQUT.DocEntry);
UPDATE OIGN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM IGN1 WHERE IGN1.DocEntry = OIGN.DocEntry);
UPDATE OIGE SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM IGE1 WHERE IGE1.DocEntry = OIGE.DocEntry);
UPDATE OWTR SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM WTR1 WHERE WTR1.DocEntry = OWTR.DocEntry);
UPDATE ODRF SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM DRF1 WHERE DRF1.DocEntry = ODRF.DocEntry);
UPDATE OWTR SET Descr = Comments;
UPDATE ODRF SET Descr = coalesce(Comments, 'טיוטת העברה ' || DocNum) WHERE ObjType = '67';

-- Serial numbers: every unit of a serial-managed item on a sales, purchase or
-- stock document line has its own serial, linked to the line.
CREATE TEMP TABLE SerialLine AS
SELECT l.ObjType, l.DocEntry, a.DocNum, l.LineNum, l.ItemCode, CAST(l.Quantity AS INT) AS Qty
FROM LineAll l JOIN DocAll a ON a.ObjType = l.ObjType AND a.DocEntry = l.DocEntry
JOIN OITM i ON i.ItemCode = l.ItemCode
WHERE i.ManSerNum = 'Y' AND l.ObjType <> 0;
CREATE TEMP TABLE SerialUnit AS
WITH RECURSIVE u(ObjType, DocEntry, DocNum, LineNum, ItemCode, Qty, n) AS (
  SELECT ObjType, DocEntry, DocNum, LineNum, ItemCode, Qty, 1 FROM SerialLine
  UNION ALL SELECT ObjType, DocEntry, DocNum, LineNum, ItemCode, Qty, n + 1 FROM u WHERE n < Qty
)
SELECT *, row_number() OVER (PARTITION BY ItemCode ORDER BY ObjType, DocEntry, LineNum, n) AS SysSerial FROM u;
INSERT INTO OSRI (ItemCode, SysSerial, SuppSerial, IntrSerial, BatchId, WhsCode, Quantity, Status)
SELECT ItemCode, SysSerial, printf('MF%s-%05d', substr(ItemCode, 2), SysSerial * 7 + 1000),
       printf('SN%s%06d', substr(ItemCode, 4), SysSerial), CASE WHEN SysSerial % 3 = 0 THEN 'B-' || DocNum END,
       '01', 1, CASE WHEN ObjType IN (13, 15) THEN '1' ELSE '0' END
FROM SerialUnit;
INSERT INTO SRI1 (ItemCode, SysSerial, LineNum, BaseType, BaseEntry, BaseNum, BaseLinNum, Direction)
SELECT ItemCode, SysSerial, 0, ObjType, DocEntry, DocNum, LineNum, CASE WHEN ObjType IN (13, 15, 60) THEN 1 ELSE 0 END
FROM SerialUnit;
UPDATE INV1 SET SerialNum = (SELECT min(o.IntrSerial) FROM SerialUnit s JOIN OSRI o ON o.ItemCode = s.ItemCode
                                                         AND o.SysSerial = s.SysSerial
                             WHERE s.ObjType = 13 AND s.DocEntry = INV1.DocEntry AND s.LineNum = INV1.LineNum);

-- Production orders: a planned quantity of a kit, its components as lines.
INSERT INTO OWOR (DocEntry, DocNum, ItemCode, Status, PostDate, DueDate, CardCode, Comments, PlannedQty, Warehouse, ObjType)
SELECT row_number() OVER (ORDER BY Code), 5000 + row_number() OVER (ORDER BY Code), Code, 'R',
       date('2026-11-01', '+' || (row_number() OVER (ORDER BY Code) * 4) || ' days'),
       date('2026-11-15', '+' || (row_number() OVER (ORDER BY Code) * 4) || ' days'),
       printf('C%04d', row_number() OVER (ORDER BY Code) * 3), 'הזמנת ייצור', 10 * row_number() OVER (ORDER BY Code), '01', '202'
FROM OITT WHERE TreeType = 'P';
INSERT INTO WOR1 (DocEntry, LineNum, ItemCode, BaseQty, PlannedQty, wareHouse)
SELECT w.DocEntry, t.ChildNum, t.Code, t.Quantity, t.Quantity * w.PlannedQty, '01'
FROM OWOR w JOIN ITT1 t ON t.Father = w.ItemCode;

-- Work orders for customers, with the ordered items as lines.
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 6)
INSERT INTO OWKO (OrderNum, ObjType, Status, OrderDate, Prodctdate, CardCode, NumInCustm, Memo)
SELECT 7000 + k, '68', 'O', date('2026-11-05', '+' || (k * 5) || ' days'), date('2026-11-20', '+' || (k * 5) || ' days'),
       printf('C%04d', k * 6 % 40 + 1), CASE WHEN k % 2 = 0 THEN 'PO-' || (4400 + k) END, 'הוראת עבודה ' || k
FROM n;
WITH RECURSIVE l(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM l WHERE n < 2)
INSERT INTO WKO1 (OrderNum, LineID, ItemCode, Descript, Quantity, WhsCode)
SELECT w.OrderNum, l.n, i.ItemCode, i.ItemName, 2 + (w.OrderNum + l.n) % 5, '01'
FROM OWKO w JOIN l ON l.n <= w.OrderNum % 3
JOIN OITM i ON i.ItemCode = printf('A%05d', (w.OrderNum * 13 + l.n * 29) % 300 + 1);
