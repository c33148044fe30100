-- Rows for the information pages: a customer whose name holds markup
-- characters and Hebrew, with a special price and an alternate code on an
-- item whose code holds an apostrophe and whose name holds "<"; and a lead
-- with no contacts and no address rows, a Null street and a mailing address.
INSERT INTO OITM (ItemCode, ItemName, FrgnName, ItmsGrpCod, FirmCode, CodeBars, SuppCatNum, CardCode,
                  BuyUnitMsr, NumInBuy, PurPackMsr, PurPackUn, SalUnitMsr, NumInSale, SalPackMsr, SalPackUn,
                  OnHand, FrozenFor, SWW, PicturName, ManSerNum, QryGroup2)
VALUES ('IP''01', 'מדבקה <מיוחדת> לבדיקה', 'Label <special> test', 102, 2, '7290099000057', 'SUP-IP01', 'S0003',
        'קרטון', 24, 'קרטון', 24, 'יחידה', 1, 'מארז', 4, 10, 'N', 'W-IP01', NULL, 'N', 'Y');
INSERT INTO ITM1 (ItemCode, PriceList, Price, Currency) VALUES
  ('IP''01', 1, 1234.5, 'ILS'), ('IP''01', 3, 1049.33, 'ILS');

INSERT INTO OCRD (CardCode, CardName, CardFName, CardType, GroupCode, LicTradNum, Address, ZipCode, City, County,
                  Country, MailAddres, MailZipCod, MailCity, MailCountr, Phone1, E_Mail, ListNum, Currency,
                  QryGroup1)
VALUES ('CIP01', 'מרכול "הכל <בזול> & בניו', 'All <Cheap> & Sons', 'C', 100, '512345678', 'הנביאים 5', '9100001',
        'ירושלים', 'מחוז ירושלים', 'IL', 'הנביאים 5', '9100001', 'ירושלים', 'IL', '02-5555555',
        'all@example.co.il', 1, 'ILS', 'Y');
INSERT INTO CRD1 (CardCode, Address, AdresType, Street, Block, City, ZipCode, County, State, Country)
VALUES ('CIP01', 'כתובת לחיוב', 'B', 'הנביאים 5', NULL, 'ירושלים', '9100001', 'מחוז ירושלים', NULL, 'IL');
INSERT INTO OCPR (CntctCode, CardCode, Name, Position, Address, E_MailL, Tel1, Tel2, Cellolar, Fax, Pager, Notes1,
                  Notes2)
VALUES (9001, 'CIP01', 'חנה <בודקת>', 'מנהלת', NULL, 'hana@example.co.il', '02-5555556', NULL, '050-5555557', NULL,
        NULL, NULL, NULL);

INSERT INTO OCRD (CardCode, CardName, CardFName, CardType, GroupCode, Address, City, MailAddres, MailZipCod,
                  MailCity, MailCountr, Phone1)
VALUES ('LIP01', 'ליד לבדיקה', 'Test lead', 'L', 100, NULL, NULL, 'ת.ד. 77', '3100001', 'חיפה', 'IL', '04-7777777');

INSERT INTO OSPP (ItemCode, CardCode, Price, Currency, Discount, ListNum)
VALUES ('IP''01', 'CIP01', 1111.1, 'ILS', 10, 1);
INSERT INTO OSCN (ItemCode, CardCode, Substitute) VALUES ('IP''01', 'CIP01', 'KIP-01');
