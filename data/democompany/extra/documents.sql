-- Document import cases.
--
-- Two sales quotations whose headers have no line that the import can take:
-- the only line of 13 names an item that is not in OITM, the only line of 14
-- has a blank item code.
INSERT INTO OQUT (DocEntry, DocNum, DocType, ObjType, DocDate, DocDueDate, CardCode, CardName, Comments)
VALUES (13, 23013, 'I', '23', '2026-11-15', '2026-11-29', 'C0001',
        (SELECT CardName FROM OCRD WHERE CardCode = 'C0001'), 'שורה של פריט שאינו קיים'),
       (14, 23014, 'I', '23', '2026-11-16', '2026-11-30', 'C0001',
        (SELECT CardName FROM OCRD WHERE CardCode = 'C0001'), 'שורה בלי קוד פריט');
INSERT INTO QUT1 (DocEntry, LineNum, ItemCode, Dscription, Quantity, Price, Currency, LineTotal, WhsCode,
                  TreeType, BaseType)
VALUES (13, 0, 'ZZ-NO-ITEM', 'פריט שנמחק', 2, 10, 'ILS', 20, '01', 'N', -1),
       (14, 0, '   ', 'שורת טקסט', 1, 0, 'ILS', 0, '01', 'N', -1);

-- A batch of delivery 1's first line, known only by its batch number.
INSERT INTO OSRI (ItemCode, SysSerial, SuppSerial, IntrSerial, BatchId, WhsCode, Quantity, Status)
SELECT ItemCode, 900001, NULL, '', 'LOT-2611-A', '01', 5, '0' FROM DLN1 WHERE DocEntry = 1 AND LineNum = 0;
INSERT INTO SRI1 (ItemCode, SysSerial, LineNum, BaseType, BaseEntry, BaseNum, BaseLinNum, Direction)
SELECT ItemCode, 900001, 0, 15, 1, (SELECT DocNum FROM ODLN WHERE DocEntry = 1), 0, 1
FROM DLN1 WHERE DocEntry = 1 AND LineNum = 0;
