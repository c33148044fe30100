-- Document preparation cases: two customer returns of 15 January 2027, a date no
-- other document has, so that a scan of that day reads only them.
--
-- Items: A00252 is sold one by one (sales pack 0) and has no purchase pack;
-- A00251 is priced in Swedish crowns, a currency the company does not list;
-- the sales tree A00296 is made for 2 units, and the quantity of the sales
-- tree A00292 was left at 0.
UPDATE OITM SET SalPackUn = 0, PurPackUn = NULL WHERE ItemCode = 'A00252';
UPDATE ITM1 SET Currency = 'SEK' WHERE ItemCode = 'A00251' AND PriceList = 1;
UPDATE OITT SET Qauntity = 2 WHERE Code = 'A00296';
UPDATE OITT SET Qauntity = 0 WHERE Code = 'A00292';

-- Return 1501 has a numeric tracking number and 3 packages; its lines hold
-- 2.5 and 3.5 units (halves that round to the even neighbour), the item
-- without pack units, the two trees and the item in the unlisted currency.
-- Return 1502 has neither tracking number nor packages.
INSERT INTO ORDN (DocEntry, DocNum, DocType, ObjType, DocDate, DocDueDate, CardCode, CardName, Address,
                  NumAtCard, StampNum, TrackNo, TrnspCode, DocCur, DocTotal, U_Boxes)
VALUES (1501, 16501, 'I', '16', '2027-01-15', '2027-01-20', 'C0001',
        (SELECT CardName FROM OCRD WHERE CardCode = 'C0001'), 'הרצל 1' || char(10) || 'נתניה', 'REF-16501', '4',
        '7', 2, 'ILS', 200, 3),
       (1502, 16502, 'I', '16', '2027-01-15', '2027-01-20', 'C0002',
        (SELECT CardName FROM OCRD WHERE CardCode = 'C0002'), 'הגליל 5' || char(10) || 'עפולה', 'REF-16502',
        NULL, NULL, 2, 'ILS', 50, NULL);
INSERT INTO RDN1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode,
                  TreeType, BaseType)
SELECT d.DocEntry, d.LineNum, d.ItemCode, i.ItemName, d.Quantity, d.Price, 'ILS', d.Quantity * d.Price, '01',
       i.TreeType, -1
FROM (SELECT 1501 AS DocEntry, 0 AS LineNum, 'A00001' AS ItemCode, 2.5 AS Quantity, 5 AS Price
      UNION ALL SELECT 1501, 1, 'A00002', 3.5, 6
      UNION ALL SELECT 1501, 2, 'A00252', 4, 4.5
      UNION ALL SELECT 1501, 3, 'A00296', 2, 30
      UNION ALL SELECT 1501, 4, 'A00292', 1, 12
      UNION ALL SELECT 1501, 5, 'A00251', 1, 59
      UNION ALL SELECT 1502, 0, 'A00003', 5, 4
      UNION ALL SELECT 1502, 1, 'A00252', 1.5, 4.5) d
JOIN OITM i ON i.ItemCode = d.ItemCode;
