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
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 8)
INSERT INTO DocAll
SELECT 0, CASE n.k % 4 WHEN 0 THEN 13 WHEN 1 THEN 17 WHEN 2 THEN 15 ELSE 22 END, n.k, 90000 + n.k,
       date('2026-11-20', '+' || (n.k * 3) || ' days'),
       CASE WHEN n.k % 4 = 3 THEN printf('S%04d', n.k % 15 + 1) ELSE printf('C%04d', n.k * 5 % 40 + 1) END,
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

INSERT INTO OINV (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 13;
INSERT INTO INV1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(15 * 1000 + l.DocEntry AS TEXT), 15, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN OINV h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 13;
UPDATE OINV SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM INV1 WHERE INV1.DocEntry = OINV.DocEntry);

INSERT INTO ORIN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 14;
INSERT INTO RIN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(13 * 1000 + l.DocEntry AS TEXT), 13, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN ORIN h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 14;
UPDATE ORIN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RIN1 WHERE RIN1.DocEntry = ORIN.DocEntry);

INSERT INTO ODLN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 15;
INSERT INTO DLN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(17 * 1000 + l.DocEntry AS TEXT), 17, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN ODLN h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 15;
UPDATE ODLN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM DLN1 WHERE DLN1.DocEntry = ODLN.DocEntry);

INSERT INTO ORDN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 16;
INSERT INTO RDN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(17 * 1000 + l.DocEntry AS TEXT), 17, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN ORDN h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 16;
UPDATE ORDN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RDN1 WHERE RDN1.DocEntry = ORDN.DocEntry);

INSERT INTO ORDR (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 17;
INSERT INTO RDR1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(23 * 1000 + l.DocEntry AS TEXT), 23, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN ORDR h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 17;
UPDATE ORDR SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RDR1 WHERE RDR1.DocEntry = ORDR.DocEntry);

INSERT INTO OPCH (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 18;
INSERT INTO PCH1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(20 * 1000 + l.DocEntry AS TEXT), 20, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN OPCH h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 18;
UPDATE OPCH SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM PCH1 WHERE PCH1.DocEntry = OPCH.DocEntry);

INSERT INTO ORPC (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 19;
INSERT INTO RPC1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(18 * 1000 + l.DocEntry AS TEXT), 18, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN ORPC h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 19;
UPDATE ORPC SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RPC1 WHERE RPC1.DocEntry = ORPC.DocEntry);

INSERT INTO OPDN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 20;
INSERT INTO PDN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(22 * 1000 + l.DocEntry AS TEXT), 22, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN OPDN h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 20;
UPDATE OPDN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM PDN1 WHERE PDN1.DocEntry = OPDN.DocEntry);

INSERT INTO ORPD (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 21;
INSERT INTO RPD1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       CAST(20 * 1000 + l.DocEntry AS TEXT), 20, l.DocEntry, l.LineNum,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN ORPD h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 21;
UPDATE ORPD SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM RPD1 WHERE RPD1.DocEntry = ORPD.DocEntry);

INSERT INTO OPOR (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 22;
INSERT INTO POR1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       NULL, -1, NULL, NULL,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN OPOR h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 22;
UPDATE OPOR SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM POR1 WHERE POR1.DocEntry = OPOR.DocEntry);

INSERT INTO OQUT (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 23;
INSERT INTO QUT1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       NULL, -1, NULL, NULL,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN OQUT h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 23;
UPDATE OQUT SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM QUT1 WHERE QUT1.DocEntry = OQUT.DocEntry);

INSERT INTO OIGN (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 59;
INSERT INTO IGN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       NULL, -1, NULL, NULL,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN OIGN h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 59;
UPDATE OIGN SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM IGN1 WHERE IGN1.DocEntry = OIGN.DocEntry);

INSERT INTO OIGE (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 60;
INSERT INTO IGE1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       NULL, -1, NULL, NULL,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN OIGE h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 60;
UPDATE OIGE SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM IGE1 WHERE IGE1.DocEntry = OIGE.DocEntry);

INSERT INTO OWTR (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 67;
INSERT INTO WTR1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       NULL, -1, NULL, NULL,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN OWTR h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 67;
UPDATE OWTR SET Descr = Comments;
UPDATE OWTR SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM WTR1 WHERE WTR1.DocEntry = OWTR.DocEntry);

-- Drafts
INSERT INTO ODRF (DocEntry, DocNum, DocType, CANCELED, DocStatus, ObjType, DocDate, DocDueDate, CardCode, CardName, Address, Address2, NumAtCard, CntctCode, StampNum, Comments, TrackNo, TrnspCode, DocCur, DocTotal, U_Driver, U_Boxes)
SELECT a.DocEntry, a.DocNum, 'I', 'N', CASE WHEN a.k % 5 = 0 THEN 'C' ELSE 'O' END,
       CAST(coalesce(a.DraftOf, a.ObjType) AS TEXT), a.DocDate, date(a.DocDate, '+14 days'),
       c.CardCode, c.CardName, c.Address || char(13) || char(10) || c.City, c.MailAddres || char(13) || char(10) || c.MailCity,
       CASE WHEN a.k % 3 <> 0 THEN 'REF-' || a.DocNum END, a.CntctCode,
       CASE WHEN a.k % 4 = 1 THEN CAST(a.k % 5 + 1 AS TEXT) END,
       CASE WHEN a.k % 2 = 0 THEN 'מסמך לדוגמה מספר ' || a.DocNum END,
       CASE WHEN a.k % 3 = 1 THEN printf('RR%09dIL', a.DocNum) END,
       a.TrnspCode, c.Currency, 0,
       CASE a.k % 3 WHEN 0 THEN 'אבי' WHEN 1 THEN 'Moshe' END,
       CASE WHEN a.k % 2 = 1 THEN a.k % 4 + 1 END
FROM DocAll a JOIN OCRD c ON c.CardCode = a.CardCode
WHERE a.ObjType = 0;
INSERT INTO DRF1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode, CodeBars, VendorNum, SubCatNum, SerialNum, BlockNum, TreeType, Length1, Width1, Weight1, BaseRef, BaseType, BaseEntry, BaseLine, U_LotRemark)
SELECT l.DocEntry, l.LineNum, i.ItemCode, i.ItemName, l.Quantity, p.Price, p.Currency, round(l.Quantity * p.Price, 2),
       l.WhsCode, i.CodeBars, i.SuppCatNum,
       (SELECT s.Substitute FROM OSCN s WHERE s.ItemCode = i.ItemCode AND s.CardCode = h.CardCode),
       NULL, CASE WHEN (l.DocEntry + l.LineNum) % 4 = 0 THEN printf('LOT%04d', l.DocEntry * 10 + l.LineNum) END,
       CASE WHEN i.TreeType IN ('S', 'A') THEN 'S' ELSE 'N' END,
       (l.LineNum + 1) * 10.0, 20.0, round(l.Quantity * 0.25, 2),
       NULL, -1, NULL, NULL,
       CASE WHEN l.LineNum = 0 THEN 'בדיקת איכות' END
FROM LineAll l JOIN OITM i ON i.ItemCode = l.ItemCode JOIN ITM1 p ON p.ItemCode = i.ItemCode AND p.PriceList = 1
JOIN ODRF h ON h.DocEntry = l.DocEntry
WHERE l.ObjType = 0;
UPDATE ODRF SET DocTotal = (SELECT round(sum(LineTotal), 2) FROM DRF1 WHERE DRF1.DocEntry = ODRF.DocEntry);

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
