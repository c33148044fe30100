-- 300 items with Hebrew and English names, EAN-13, UPC-A and EAN-8 codes with
-- their computed check digits, prices in six lists, product trees, alternate
-- codes and special prices of customers.
CREATE TEMP TABLE Noun (k INTEGER PRIMARY KEY, he TEXT, en TEXT, grp INT, firm INT, serial TEXT);
INSERT INTO Noun VALUES
  (0, 'חלב', 'Milk', 101, 1, 'N'), (1, 'גבינה לבנה', 'White cheese', 101, 1, 'N'),
  (2, 'יוגורט', 'Yogurt', 101, 1, 'N'), (3, 'חמאה', 'Butter', 101, 1, 'N'),
  (4, 'לחם מלא', 'Wholemeal bread', 102, 2, 'N'), (5, 'חלה', 'Challah', 102, 2, 'N'),
  (6, 'עוגיות', 'Cookies', 102, 2, 'N'), (7, 'מיץ תפוזים', 'Orange juice', 103, 3, 'N'),
  (8, 'מים מינרליים', 'Mineral water', 103, 3, 'N'), (9, 'קפה שחור', 'Black coffee', 103, 3, 'N'),
  (10, 'תה ירוק', 'Green tea', 103, 3, 'N'), (11, 'נוזל כלים', 'Dish soap', 104, 4, 'N'),
  (12, 'אבקת כביסה', 'Washing powder', 104, 4, 'N'), (13, 'מרכך כביסה', 'Fabric softener', 104, 4, 'N'),
  (14, 'במבה', 'Peanut puffs', 105, 3, 'N'), (15, 'ביסלי', 'Crunchy snack', 105, 3, 'N'),
  (16, 'שוקולד מריר', 'Dark chocolate', 105, 3, 'N'), (17, 'תירס משומר', 'Canned corn', 106, 3, 'N'),
  (18, 'טונה בשמן', 'Tuna in oil', 106, 3, 'N'), (19, 'רסק עגבניות', 'Tomato paste', 106, 3, 'N'),
  (20, 'חומוס', 'Hummus', 106, -1, 'N'), (21, 'טחינה', 'Tahini', 106, -1, 'N'),
  (22, 'שמן זית', 'Olive oil', 100, -1, 'N'), (23, 'אורז פרסי', 'Persian rice', 100, -1, 'N'),
  (24, 'פסטה', 'Pasta', 100, -1, 'N'), (25, 'סוכר', 'Sugar', 100, -1, 'N'),
  (26, 'מכונת קפה', 'Coffee machine', 107, 5, 'Y'), (27, 'קומקום חשמלי', 'Electric kettle', 107, 5, 'Y'),
  (28, 'מייבש שיער', 'Hair dryer', 107, 5, 'Y'), (29, 'סוללות AA', 'AA batteries', 107, 5, 'N');
CREATE TEMP TABLE Variant (k INTEGER PRIMARY KEY, he TEXT, en TEXT);
INSERT INTO Variant VALUES
  (0, '1 ליטר', '1 l'), (1, '500 גרם', '500 g'), (2, 'מארז 6', 'pack of 6'), (3, 'גדול', 'large'),
  (4, 'קטן', 'small'), (5, 'אורגני', 'organic'), (6, 'דל שומן', 'low fat'), (7, 'משפחתי', 'family size'),
  (8, 'פרימיום', 'premium'), (9, 'חסכוני', 'economy');
-- Digit positions, for the check digits.
CREATE TEMP TABLE Pos (p INTEGER PRIMARY KEY);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) INSERT INTO Pos SELECT i FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO OITM (ItemCode, ItemName, FrgnName, ItmsGrpCod, FirmCode, CodeBars, SuppCatNum, CardCode,
                  BuyUnitMsr, NumInBuy, PurPackMsr, PurPackUn, SalUnitMsr, NumInSale, SalPackMsr, SalPackUn,
                  OnHand, FrozenFor, SWW, PicturName, ManSerNum, U_Color, U_Size)
SELECT printf('A%05d', i),
       w.he || ' ' || v.he,
       w.en || ', ' || v.en,
       w.grp, w.firm,
       -- Code bodies: EAN-13 (Israeli prefix 729), UPC-A, EAN-8; a few items have none.
       CASE WHEN i % 41 = 0 THEN NULL
            WHEN i % 10 IN (7, 8) THEN '0' || '41234' || printf('%05d', i)
            WHEN i % 10 = 9 THEN '729' || printf('%04d', i)
            ELSE '7290011' || printf('%05d', i) END,
       printf('SUP-%05d', i * 3),
       printf('S%04d', i % 15 + 1),
       'קרטון', 12, 'קרטון', 12,
       'יחידה', 1, 'מארז', 6,
       (i * 13) % 200,
       CASE WHEN i % 50 = 0 THEN 'Y' ELSE 'N' END,
       'W-' || i,
       CASE WHEN i % 20 = 1 THEN printf('A%05d.jpg', i) END,
       w.serial,
       CASE i % 4 WHEN 0 THEN 'אדום' WHEN 1 THEN 'כחול' WHEN 2 THEN 'ירוק' END,
       CASE i % 3 WHEN 0 THEN 'S' WHEN 1 THEN 'M' ELSE 'L' END
FROM n JOIN Noun w ON w.k = (i - 1) % 30 JOIN Variant v ON v.k = ((i - 1) / 30) % 10;

-- Check digit: weights 3 and 1 alternating from the digit next to it.
UPDATE OITM SET CodeBars = CodeBars || ((10 - (SELECT sum(CAST(substr(OITM.CodeBars, p, 1) AS INT) *
                                                   CASE WHEN (length(OITM.CodeBars) - p) % 2 = 0 THEN 3 ELSE 1 END)
                                              FROM Pos WHERE p <= length(OITM.CodeBars)) % 10) % 10)
WHERE CodeBars IS NOT NULL;

UPDATE OITM SET QryGroup1 = 'Y' WHERE CAST(substr(ItemCode, 2) AS INT) % 3 = 0;
UPDATE OITM SET QryGroup2 = 'Y' WHERE CAST(substr(ItemCode, 2) AS INT) % 5 = 0;
UPDATE OITM SET QryGroup3 = 'Y' WHERE CAST(substr(ItemCode, 2) AS INT) % 7 = 0;
UPDATE OITM SET QryGroup5 = 'Y' WHERE ItmsGrpCod = 101;
UPDATE OITM SET QryGroup64 = 'Y' WHERE CAST(substr(ItemCode, 2) AS INT) % 64 = 0;

-- Prices: list 1 is the base; the others derive from it, some in other currencies.
INSERT INTO ITM1 (ItemCode, PriceList, Price, Currency)
SELECT ItemCode, 1, ((CAST(substr(ItemCode, 2) AS INT) * 37) % 900 + 100) / 10.0, 'ILS' FROM OITM;
INSERT INTO ITM1 (ItemCode, PriceList, Price, Currency)
SELECT ItemCode, 2, round(Price * 1.17, 2), 'ILS' FROM ITM1 WHERE PriceList = 1;
INSERT INTO ITM1 (ItemCode, PriceList, Price, Currency)
SELECT ItemCode, 3, round(Price * 0.85, 2), 'ILS' FROM ITM1 WHERE PriceList = 1;
INSERT INTO ITM1 (ItemCode, PriceList, Price, Currency)
SELECT ItemCode, 4, round(Price / 3.6, 2), 'USD' FROM ITM1 WHERE PriceList = 1;
INSERT INTO ITM1 (ItemCode, PriceList, Price, Currency)
SELECT ItemCode, 5, CASE WHEN CAST(substr(ItemCode, 2) AS INT) % 9 = 0 THEN NULL ELSE round(Price / 3.9, 2) END, 'EUR'
FROM ITM1 WHERE PriceList = 1;
INSERT INTO ITM1 (ItemCode, PriceList, Price, Currency)
SELECT ItemCode, 6, round(Price * 0.6, 2), 'ILS' FROM ITM1 WHERE PriceList = 1;

-- Product trees: the last twelve items are kits of three or four others.
INSERT INTO OITT (Code, TreeType, Qauntity, PriceList, ToWH)
SELECT ItemCode, CASE CAST(substr(ItemCode, 2) AS INT) % 4 WHEN 0 THEN 'S' WHEN 1 THEN 'A' WHEN 2 THEN 'P' ELSE 'T' END,
       1, 1, '01'
FROM OITM WHERE CAST(substr(ItemCode, 2) AS INT) > 288;
UPDATE OITM SET TreeType = (SELECT TreeType FROM OITT WHERE OITT.Code = OITM.ItemCode)
WHERE ItemCode IN (SELECT Code FROM OITT);
UPDATE OITM SET ItemName = 'ערכת ' || ItemName, FrgnName = 'Kit: ' || FrgnName WHERE ItemCode IN (SELECT Code FROM OITT);
WITH RECURSIVE c(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM c WHERE k < 3)
INSERT INTO ITT1 (Father, ChildNum, Code, Quantity, Warehouse, Price, Currency)
SELECT t.Code, c.k, printf('A%05d', (CAST(substr(t.Code, 2) AS INT) * 7 + c.k * 11) % 200 + 1), 1 + c.k % 3, '01',
       ((((CAST(substr(t.Code, 2) AS INT) * 7 + c.k * 11) % 200 + 1) * 37) % 900 + 100) / 10.0, 'ILS'
FROM OITT t JOIN c ON c.k < 3 + CAST(substr(t.Code, 2) AS INT) % 2;

-- Alternate codes: the first ten customers each know twenty items by their own codes.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20),
cust(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM cust WHERE j < 10)
INSERT INTO OSCN (ItemCode, CardCode, Substitute)
SELECT printf('A%05d', (j * 13 + i * 7) % 300 + 1), printf('C%04d', j), printf('K%02d-%04d', j, (j * 13 + i * 7) % 300 + 1)
FROM cust, n WHERE true
ON CONFLICT DO NOTHING;

-- Special prices: eight customers with fifteen items each.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15),
cust(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM cust WHERE j < 8)
INSERT INTO OSPP (ItemCode, CardCode, Price, Currency, Discount, ListNum)
SELECT printf('A%05d', (j * 17 + i * 11) % 300 + 1), printf('C%04d', j),
       round(((((j * 17 + i * 11) % 300 + 1) * 37) % 900 + 100) / 10.0 * 0.9, 2), 'ILS', 10, 1
FROM cust, n WHERE true
ON CONFLICT DO NOTHING;
