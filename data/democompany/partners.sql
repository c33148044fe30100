-- Customers and vendors with their addresses and contact persons.
CREATE TEMP TABLE PartnerWord (k INTEGER PRIMARY KEY, he TEXT, en TEXT);
INSERT INTO PartnerWord VALUES
  (0, 'הכרמל', 'Carmel'), (1, 'השרון', 'Sharon'), (2, 'הגליל', 'Galilee'), (3, 'הנגב', 'Negev'),
  (4, 'העמק', 'Valley'), (5, 'הים', 'Seaside'), (6, 'הדקל', 'Palm'), (7, 'הזית', 'Olive');
CREATE TEMP TABLE PartnerKind (k INTEGER PRIMARY KEY, he TEXT, en TEXT);
INSERT INTO PartnerKind VALUES
  (0, 'מרכול', 'Market'), (1, 'סופר', 'Super'), (2, 'מכולת', 'Grocery'), (3, 'רשת', 'Chain'),
  (4, 'קיוסק', 'Kiosk');
CREATE TEMP TABLE City (k INTEGER PRIMARY KEY, he TEXT, zip TEXT);
INSERT INTO City VALUES
  (0, 'ירושלים', '9100001'), (1, 'תל אביב-יפו', '6100001'), (2, 'חיפה', '3100001'),
  (3, 'באר שבע', '8400001'), (4, 'נתניה', '4200001'), (5, 'אשדוד', '7700001'),
  (6, 'פתח תקווה', '4900001'), (7, 'ראשון לציון', '7500001'), (8, 'רחובות', '7600001'),
  (9, 'הרצליה', '4600001');
CREATE TEMP TABLE Street (k INTEGER PRIMARY KEY, he TEXT);
INSERT INTO Street VALUES
  (0, 'הרצל'), (1, 'ויצמן'), (2, 'בן גוריון'), (3, 'ז''בוטינסקי'), (4, 'רוטשילד'), (5, 'העצמאות'), (6, 'אלנבי');
CREATE TEMP TABLE Person (k INTEGER PRIMARY KEY, first TEXT, last TEXT);
INSERT INTO Person VALUES
  (0, 'דנה', 'כהן'), (1, 'יוסי', 'לוי'), (2, 'מיכל', 'מזרחי'), (3, 'אבי', 'פרץ'), (4, 'נועה', 'ביטון'),
  (5, 'David', 'Miller'), (6, 'רונית', 'אברהם'), (7, 'משה', 'פרידמן'), (8, 'שירה', 'אזולאי');

-- 40 customers C0001.. and 15 vendors S0001..
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 55),
bp AS (
  SELECT i, CASE WHEN i <= 40 THEN 'C' ELSE 'S' END AS t, CASE WHEN i <= 40 THEN i ELSE i - 40 END AS j FROM n
)
INSERT INTO OCRD (CardCode, CardName, CardFName, CardType, GroupCode, FatherCard, LicTradNum, Address, Address2,
                  ZipCode, City, County, Country, MailAddres, MailZipCod, MailCity, MailCounty, MailCountr,
                  Phone1, Phone2, Cellular, Fax, E_Mail, Notes, Free_Text, ListNum, Currency, ShipType, CntctPrsn,
                  U_Region, U_PriceList)
SELECT printf('%s%04d', bp.t, bp.j),
       CASE WHEN bp.t = 'C' THEN pk.he || ' ' || pw.he || CASE WHEN bp.j % 3 = 0 THEN ' בע"מ' ELSE '' END
            ELSE 'ספקי ' || pw.he || ' ' || printf('%d', bp.j) || ' בע"מ' END,
       CASE WHEN bp.t = 'C' THEN pw.en || ' ' || pk.en || CASE WHEN bp.j % 3 = 0 THEN ' Ltd' ELSE '' END
            ELSE pw.en || ' Supplies ' || bp.j || ' Ltd' END,
       bp.t,
       CASE WHEN bp.t = 'C' THEN CASE WHEN bp.j % 10 = 0 THEN 102 WHEN bp.j % 4 = 0 THEN 101 ELSE 100 END
            ELSE CASE WHEN bp.j % 5 = 0 THEN 104 ELSE 103 END END,
       CASE WHEN bp.t = 'C' AND bp.j > 36 THEN 'C0004' END,
       printf('5%08d', bp.i * 7919 % 100000000),
       st.he || ' ' || (bp.i * 7 % 120 + 1),
       CASE WHEN bp.i % 5 = 0 THEN 'קומה ' || (bp.i % 4 + 1) END,
       ct.zip, ct.he, 'מחוז ' || ct.he, 'IL',
       CASE WHEN bp.i % 4 = 0 THEN 'ת.ד. ' || (1000 + bp.i) ELSE st.he || ' ' || (bp.i * 7 % 120 + 1) END,
       ct.zip, ct.he, NULL, 'IL',
       printf('0%d-%07d', 2 + bp.i % 7, bp.i * 104729 % 10000000),
       CASE WHEN bp.i % 2 = 0 THEN printf('0%d-%07d', 3 + bp.i % 5, bp.i * 15485863 % 10000000) END,
       printf('05%d-%07d', bp.i % 9, bp.i * 32452843 % 10000000),
       CASE WHEN bp.i % 3 = 0 THEN printf('0%d-%07d', 2 + bp.i % 7, bp.i * 49979687 % 10000000) END,
       lower(replace(pw.en, ' ', '')) || bp.i || '@example.co.il',
       CASE WHEN bp.i % 6 = 0 THEN 'לקוח ותיק' END,
       CASE WHEN bp.i % 8 = 0 THEN 'הערות חופשיות ללקוח ' || bp.i END,
       CASE WHEN bp.t = 'S' THEN 6 ELSE 1 + bp.i % 3 END,
       CASE WHEN bp.t = 'C' AND bp.j % 10 = 0 THEN 'USD' ELSE 'ILS' END,
       1 + bp.i % 5,
       ps.first || ' ' || ps.last,
       CASE bp.i % 4 WHEN 0 THEN 'צפון' WHEN 1 THEN 'מרכז' WHEN 2 THEN 'דרום' ELSE NULL END,
       CASE WHEN bp.t = 'C' AND bp.j % 5 = 0 THEN 2 + bp.j % 3 END
FROM bp
JOIN PartnerWord pw ON pw.k = bp.i % 8
JOIN PartnerKind pk ON pk.k = (bp.i / 8) % 5
JOIN City ct ON ct.k = bp.i % 10
JOIN Street st ON st.k = bp.i % 7
JOIN Person ps ON ps.k = bp.i % 9;

UPDATE OCRD SET Country = 'US', City = 'New York', County = NULL, ZipCode = '10001', MailCountr = 'US',
                MailCity = 'New York', MailZipCod = '10001', Address = (CAST(substr(CardCode, 2) AS INT) * 3) || ' Broadway'
WHERE CardCode IN ('C0010', 'S0005');
UPDATE OCRD SET QryGroup1 = 'Y' WHERE CAST(substr(CardCode, 2) AS INT) % 4 = 0;
UPDATE OCRD SET QryGroup2 = 'Y' WHERE CAST(substr(CardCode, 2) AS INT) % 6 = 0;
UPDATE OCRD SET QryGroup3 = 'Y' WHERE Currency = 'USD';

-- Bill-to and ship-to addresses.
INSERT INTO CRD1 (CardCode, Address, AdresType, Street, Block, City, ZipCode, County, State, Country)
SELECT CardCode, 'כתובת לחיוב', 'B', Address, NULL, City, ZipCode, County,
       CASE WHEN Country = 'US' THEN 'NY' END, Country
FROM OCRD;
INSERT INTO CRD1 (CardCode, Address, AdresType, Street, Block, City, ZipCode, County, State, Country)
SELECT CardCode, 'מחסן', 'S', 'אזור תעשייה ' || (CAST(substr(CardCode, 2) AS INT) % 9 + 1), 'מבנה ' || (CAST(substr(CardCode, 2) AS INT) % 3 + 1),
       City, ZipCode, County, CASE WHEN Country = 'US' THEN 'NY' END, Country
FROM OCRD WHERE CAST(substr(CardCode, 2) AS INT) % 2 = 1;

-- One or two contact persons for every partner.
INSERT INTO OCPR (CntctCode, CardCode, Name, Position, Address, E_MailL, Tel1, Tel2, Cellolar, Fax, Pager, Notes1, Notes2)
SELECT rowid, CardCode, CntctPrsn, CASE WHEN CardType = 'C' THEN 'מנהל רכש' ELSE 'מנהל מכירות' END,
       Address || ', ' || City, E_Mail, Phone1, Phone2, Cellular, Fax, NULL,
       CASE WHEN rowid % 5 = 0 THEN 'להתקשר לפני 12:00' END, NULL
FROM OCRD;
INSERT INTO OCPR (CntctCode, CardCode, Name, Position, Address, E_MailL, Tel1, Tel2, Cellolar, Fax, Pager, Notes1, Notes2)
SELECT 100 + OCRD.rowid, CardCode, p.first || ' ' || p.last, 'מחסנאי', NULL, NULL, Phone1, NULL,
       printf('054-%07d', OCRD.rowid * 7727 % 10000000), NULL, NULL, NULL, 'משמרת בוקר'
FROM OCRD JOIN Person p ON p.k = (OCRD.rowid + 4) % 9
WHERE OCRD.rowid % 3 = 0;
